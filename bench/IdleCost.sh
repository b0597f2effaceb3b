#!/usr/bin/env bash
# The program's idle cost: the login screen shown in a window under Xvfb,
# left alone. After it settles (the start-up stress test ends in a few
# seconds), its CPU time (user + system, /proc/PID/stat) over the measured
# span is printed as a share of one core, against the budget of 5 %.
#   bench/IdleCost.sh PROGRAM [SETTLE_SECONDS] [SECONDS]
set -euo pipefail
program=$(realpath "$1")
settle=${2:-8}
span=${3:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
storage=$(mktemp -d)
trap 'rm -rf "$storage"' EXIT
export program settle span root storage
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  SDL_AUDIODRIVER=dummy "$program" --storage "$storage" --package "$root/package" >/dev/null 2>&1 &
  pid=$!
  sleep "$settle"
  ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
  hz=$(getconf CLK_TCK)
  before=$(ticks)
  sleep "$span"
  after=$(ticks)
  kill -TERM $pid
  wait $pid || true
  awk -v t=$((after - before)) -v hz=$hz -v s=$span \
    "BEGIN { p = 100 * t / hz / s; printf \"idle cost: %.1f %% of a core over %d s (budget 5 %%: %.2fx)\n\", p, s, p / 5 }"
'
