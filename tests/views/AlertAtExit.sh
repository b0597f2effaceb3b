#!/usr/bin/env bash
# A set-up device on a testing server shows the testing-server alert a few
# seconds after the login screen. The program must end cleanly with that
# alert open: at the end of its frames, and on SIGTERM.
#   AlertAtExit.sh PROGRAM PACKAGE STORAGE
set -u
program=$1 package=$2 storage=$3
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed to set the device up" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --storage "$storage" --package "$package" \
          --server http://127.0.0.1:9 "$@"; }
rm -rf "$storage" && mkdir -p "$storage" || exit 1
# The first run makes the databases; the course tables' key marks the device set up.
run --frames 150 >/dev/null 2>&1 || { echo "the first run ended with $?" >&2; exit 1; }
sqlite3 "$storage/qv_PC.db" "INSERT OR REPLACE INTO keyvaluestorage VALUES ('configtablesdownloaded', '1')" || exit 1

run --frames 400 --screenshot "$storage/alert.png" >/dev/null 2>&1
rc=$?
if [[ $rc -ne 0 ]]; then
  echo "the program ended with $rc at the end of its frames with the alert open, not 0" >&2
  exit 1
fi

env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --storage "$storage" --package "$package" \
  --server http://127.0.0.1:9 >/dev/null 2>&1 &
pid=$!
sleep 8
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "the program ended by itself with $? before the signal" >&2
  exit 1
fi
kill -TERM "$pid"
# A generous bound: a sanitizer build on a busy machine takes seconds to end.
for _ in $(seq 1200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  echo "the program was still running 60 s after SIGTERM" >&2
  exit 1
fi
wait "$pid"
rc=$?
if [[ $rc -ne 0 ]]; then
  echo "the program ended with $rc after SIGTERM with the alert open, not 0" >&2
  exit 1
fi
echo "ended cleanly at the end of its frames and on SIGTERM with the alert open"
