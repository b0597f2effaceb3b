#!/usr/bin/env bash
# The real program's resident memory at the first-run login screen, headless
# and in a window under Xvfb, against course-server on loopback (with an
# empty data folder, or DATA: a course folder such as scripts/run makes).
# After SETTLE seconds each run's /proc/PID/status figures are printed in MiB:
# rss (VmRSS), anon (RssAnon: the heap and pixel buffers), file (RssFile: the
# program, its libraries and fonts) and peak (VmHWM). With a second program
# (the same program of another build) each figure is measured for both, runs
# interleaved. The reader and a lesson, which need a signed-in student, are
# measured in the test fixture by resident_memory_bench. QV_RESIDENT_WHERE
# (default "headless window") names the runs to make.
#   bench/ResidentMemory.sh PROGRAM [OTHER_PROGRAM] [RUNS] [SETTLE] [DATA]
set -euo pipefail
# The whole run inside one X server; headless runs ignore it.
if [ -z "${QV_RESIDENT_IN_X:-}" ]; then
  exec env QV_RESIDENT_IN_X=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
program=$(realpath "$1")
other=${2:+$(realpath "$2")}
runs=${3:-3}
settle=${4:-6}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
data=${5:-$work/data}
mkdir -p "$data"
server=$(dirname "$program")/course-server
key=6f1c3b2a-8d4e-4f0a-9b7c-2e5d1a3f4c60
coproc SERVER { exec "$server" --port 0 --data "$data" --api-key "$key" 2>"$work/server.log"; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
line=""
if ! read -r -t 60 line <&"${SERVER[0]}" || [[ "$line" != "listening on http://"* ]]; then
  echo "ResidentMemory: course-server did not start" >&2
  exit 1
fi
url=${line#listening on }

# One run: "rss anon file peak" of the program after the settle time.
measure() {
  local storage
  storage=$(mktemp -d "$work/storage.XXXX")
  SDL_AUDIODRIVER=dummy "$@" --storage "$storage" --package "$root/package" --server "$url" \
    --content "$url/content/" --api-key "$key" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  awk '/^VmRSS:/ {r=$2} /^RssAnon:/ {a=$2} /^RssFile:/ {f=$2} /^VmHWM:/ {p=$2}
       END { printf "rss %.1f  anon %.1f  file %.1f  peak %.1f\n", r/1024, a/1024, f/1024, p/1024 }' \
    "/proc/$pid/status"
  kill -TERM "$pid"
  wait "$pid" || true
  rm -rf "$storage"
}

where=${QV_RESIDENT_WHERE:-headless window}
for w in $where; do
  for ((i = 1; i <= runs; i++)); do
    for p in "$program" ${other:+"$other"}; do
      if [ "$w" = headless ]; then
        echo "login headless  $(measure "$p" --headless)  $p"
      else
        echo "login window    $(measure "$p")  $p"
      fi
    done
  done
done
