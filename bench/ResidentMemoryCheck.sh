#!/usr/bin/env bash
# Checks that resident_memory_bench measures a place as the program holds it:
# the real program's resident memory at the first-run login screen, headless
# against course-server on loopback (bench/ResidentMemory.sh's measurement),
# beside the bench's ProgramClips_Login. The bench's process holds the course
# server, the test kits and the benchmark library besides the program, so its
# figures are never lower; its mapped files (RssFile) coming out lower means
# it missed pages that the program holds (as a child forked from a process
# that had touched them does). Prints both and ends with status 1 when the
# bench's file figure is more than SLACK MiB (default 1.5) below the program's.
#   bench/ResidentMemoryCheck.sh PROGRAM BENCH [SLACK]
set -euo pipefail
program=$(realpath "$1")
bench=$(realpath "$2")
slack=${3:-1.5}
root=$(cd "$(dirname "$0")/.." && pwd)
line=$(QV_RESIDENT_IN_X=1 QV_RESIDENT_WHERE=headless "$root/bench/ResidentMemory.sh" "$program" "" 1 4)
real_file=$(awk '{for (i = 1; i < NF; i++) if ($i == "file") print $(i + 1)}' <<<"$line")
real_rss=$(awk '{for (i = 1; i < NF; i++) if ($i == "rss") print $(i + 1)}' <<<"$line")
out=$(cd "$root" && env -u DISPLAY QV_SOURCE_DIR="$root" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
  "$bench" --benchmark_filter='ProgramClips_Login' 2>/dev/null | grep ProgramClips_Login)
bench_file=$(sed -n 's/.*file=\([0-9.]*\).*/\1/p' <<<"$out")
bench_rss=$(sed -n 's/.*rss=\([0-9.]*\).*/\1/p' <<<"$out")
echo "login headless  program: rss $real_rss file $real_file  bench: rss $bench_rss file $bench_file (MiB)"
awk -v b="$bench_file" -v p="$real_file" -v s="$slack" 'BEGIN {
  if (b == "" || p == "") { print "ResidentMemoryCheck: a figure is missing"; exit 1 }
  if (b + s < p) { printf "ResidentMemoryCheck: the bench maps %.1f MiB of files less than the program\n", p - b; exit 1 } }'
