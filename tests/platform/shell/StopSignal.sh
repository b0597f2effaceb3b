#!/usr/bin/env bash
# Runs the program headless with no frame limit, sends it a stop signal once
# its run loop is going (the model has created its database), and expects a
# clean end (status 0) within a second.
#   StopSignal.sh PROGRAM PACKAGE STORAGE SIGNAL
set -u
program=$1 package=$2 storage=$3 signal=$4
rm -rf "$storage" && mkdir -p "$storage" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --headless --storage "$storage" --package "$package" &
pid=$!
for _ in $(seq 200); do
  [[ -e $storage/qv_PC.db ]] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the program ended by itself with $? before the signal" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -e $storage/qv_PC.db ]]; then
  kill -KILL "$pid"
  echo "the program did not start within 20 s" >&2
  exit 1
fi
sent=$(date +%s%N)
kill "-$signal" "$pid"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.01
done
if kill -0 "$pid" 2>/dev/null; then
  # Still running: reap it so the test ends, and fail.
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  echo "the program was still running a second after SIG$signal" >&2
  exit 1
fi
wait "$pid"
rc=$?
took=$((($(date +%s%N) - sent) / 1000000))
if [[ $rc -ne 0 ]]; then
  echo "the program ended with $rc after SIG$signal, not 0" >&2
  exit 1
fi
echo "ended cleanly ${took} ms after SIG$signal"
