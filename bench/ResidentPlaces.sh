#!/usr/bin/env bash
# The real program's resident memory in the reader and in lesson 1, in a
# window under Xvfb, driven by clicks and typed keys (xdotool) as a family
# reaches them: a device set up once (resident_memory_bench's fixture,
# QV_MEMORY_KEEP_DEVICE), course-server on that device's server folder, one
# first run that closes the home's and the reader's tours, then RUNS fresh
# programs a place, each signing Ann in (password APPLE) and going there.
# After SETTLE seconds each run prints rss (VmRSS), anon, file and peak
# (VmHWM) in MiB; with SMAPS=DIR set, each run's smaps goes to DIR and the
# last run of each place prints its resident size by mapping (MiB, the
# largest first). With PLACES "rounds", one program goes RUNS rounds of
# reader -> home -> lesson 1 -> home -> gradebook -> home, each screen left
# with its Back (the lesson with Home, then the book's Back), and prints the
# figures at the home before the first round and in each place of each round.
# The reader opens at its page, with no tour; the clicks are at stage positions of the 960x550 window.
#   bench/ResidentPlaces.sh PROGRAM BENCH [RUNS] [SETTLE] [PLACES]
set -euo pipefail
if [ -z "${QV_RESIDENT_IN_X:-}" ]; then
  exec env QV_RESIDENT_IN_X=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
program=$(realpath "$1")
bench=$(realpath "$2")
runs=${3:-5}
settle=${4:-8}
places=${5:-reader lesson1}
root=$(cd "$(dirname "$0")/.." && pwd)
key=6f1c3b2a-8d4e-4f0a-9b7c-2e5d1a3f4c60
work=$(mktemp -d)
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT

(cd "$root" && env -u DISPLAY QV_SOURCE_DIR="$root" SDL_AUDIODRIVER=dummy QV_MEMORY_KEEP_DEVICE="$work/device" \
  "$bench" --benchmark_filter='ProgramClips_Home' >/dev/null 2>&1) || true
[ -f "$work/device/url" ] || { echo "ResidentPlaces: the device was not set up" >&2; exit 1; }
url=$(cat "$work/device/url")
"$(dirname "$program")/course-server" --port "${url##*:}" --data "$work/device/server" --api-key "$key" \
  >/dev/null 2>"$work/server.log" &
server_pid=$!
sleep 1

pid=""
start() {
  SDL_AUDIODRIVER=dummy "$program" --storage "$work/device/storage" --package "$root/package" --server "$url" \
    --content "$url/content/" --api-key "$key" >/dev/null 2>&1 &
  pid=$!
}
window() { xdotool search --sync --pid "$pid" --name . | head -1; }
click() {
  xdotool mousemove --window "$(window)" "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
# The development server's notice (3 s after the start), Ann, her password.
signIn() {
  sleep 10
  click 479 350
  sleep 1.5
  click 480 290
  sleep 2
  xdotool type --delay 80 APPLE
  xdotool key Return
  sleep 8
}
finish() {
  kill -TERM "$pid"
  wait "$pid" || true
}
go() {
  case $1 in
  reader) click 480 150; sleep 2 ;;
  lesson1) click 175 150; sleep 4; click 685 355 ;;
  esac
}

# The first run: the tours of the home and the reader (its contents' at the
# first opening, its page's at the second) closed, the book downloaded.
start
signIn
click 910 35
sleep 1.5
go reader
sleep 6
click 498 517
sleep 1.5
click 790 41
sleep 3
go reader
sleep 6
click 703 140
sleep 1.5
finish

figures() {
  awk '/^VmRSS:/ {r=$2} /^RssAnon:/ {a=$2} /^RssFile:/ {f=$2} /^VmHWM:/ {p=$2}
     END { printf "rss %.1f  anon %.1f  file %.1f  peak %.1f", r/1024, a/1024, f/1024, p/1024 }' "/proc/$pid/status"
}
if [ "$places" = rounds ]; then
  start
  signIn
  echo "home before  $(figures)"
  for ((i = 1; i <= runs; i++)); do
    go reader
    sleep "$settle"
    echo "round $i reader   $(figures)"
    click 790 41
    sleep 3
    go lesson1
    sleep "$settle"
    echo "round $i lesson1  $(figures)"
    click 745 27
    sleep 4
    click 100 28
    sleep 3
    click 785 150
    sleep 6
    echo "round $i gradebook  $(figures)"
    click 100 28
    sleep 3
    echo "round $i home     $(figures)  load $(cut -d' ' -f1 /proc/loadavg)"
  done
  finish
  exit 0
fi

for place in $places; do
  for ((i = 1; i <= runs; i++)); do
    start
    signIn
    go "$place"
    sleep "$settle"
    echo "$place window  $(figures)  load $(cut -d' ' -f1 /proc/loadavg)"
    if [ -n "${SMAPS:-}" ]; then
      mkdir -p "$SMAPS"
      cp "/proc/$pid/smaps" "$SMAPS/$place-$i.smaps"
    fi
    finish
  done
  if [ -n "${SMAPS:-}" ]; then
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]" } /^Rss:/ { kb[name] += $2 }
         END { for (n in kb) if (kb[n] >= 256) printf "  %7.1f  %s\n", kb[n] / 1024, n }' \
      "$SMAPS/$place-$runs.smaps" | sort -rn | head -25
  fi
done
