#!/usr/bin/env bash
# The program's idle cost: the login screen shown in a window under Xvfb,
# left alone. With a fresh storage folder that is the first-run screen, whose
# wallpaper plays its animations once the start-up stress test has found the
# device fast. After it settles (the test ends in a few seconds), its CPU
# time (user + system, /proc/PID/stat) over the measured span is printed as
# a share of one core. With a baseline program (the build's
# bin/idle_baseline: a bare loop repainting a still frame), that is measured
# the same way in the same X server right after, and the ratio of the two is
# printed.
#   bench/IdleCost.sh PROGRAM [SETTLE_SECONDS] [SECONDS] [BASELINE]
set -euo pipefail
program=$(realpath "$1")
settle=${2:-8}
span=${3:-10}
baseline=${4:+$(realpath "$4")}
root=$(cd "$(dirname "$0")/.." && pwd)
storage=$(mktemp -d)
trap 'rm -rf "$storage"' EXIT
export program settle span root storage baseline
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  hz=$(getconf CLK_TCK)
  # Prints the share of one core that the command used over the span.
  measure() {
    SDL_AUDIODRIVER=dummy "$@" --storage "$storage" --package "$root/package" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local before after
    before=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
    sleep "$span"
    after=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
    kill -TERM $pid
    wait $pid || true
    awk -v t=$((after - before)) -v hz=$hz -v s=$span "BEGIN { printf \"%.2f\", 100 * t / hz / s }"
  }
  p=$(measure "$program")
  echo "idle cost: $p % of a core over $span s"
  if [ -n "$baseline" ]; then
    b=$(measure "$baseline")
    awk -v p=$p -v b=$b "BEGIN { printf \"baseline (a bare loop repainting a still frame): %s %% of a core; ratio %.2fx\n\", b, (b > 0 ? p / b : 0) }"
  fi
'
