#!/usr/bin/env bash
# velcast as a Linux caller sees it: the exit code of a run without a running program, and a
# print against a program that never answers, which ends after 5 seconds with its own text
# and code while the wait sleeps on the message queue. The queue calls are counted in Wine's
# relay trace: a sleeping wait peeks a handful of times, a spinning one many thousand times.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/wine/env.sh"
bin=${TALLYMOON_BIN:?}
begin_test_prefix velcast-wait
trap 'end_prefix "$prefix"; rm -rf "$work"' EXIT

run() {
    fail=0
    check() { if [ "$2" != "$3" ]; then echo "FAIL: $1: got '$2', want '$3'"; fail=1; else echo "ok: $1"; fi; }

    set +e
    out=$(wine "$bin/velcast.exe" print group)
    rc=$?
    set -e
    check "no window: exit code (-2)" "$rc" 254
    check "no window: text" "$out" "Tallymoon Mainwindow not found"

    wine "$bin/listwindow_standin.exe" "$(winepath -w "$work/records.log")" "$(winepath -w "$work/ready")" log &
    for _ in $(seq 1 200); do [ -f "$work/ready" ] && break; sleep 0.05; done
    [ -f "$work/ready" ] || { echo "stand-in window did not start"; exit 1; }

    start=$(date +%s%N)
    set +e
    WINEDEBUG=+relay wine "$bin/velcast.exe" print 2>"$work/trace" >"$work/out"
    rc=$?
    set -e
    elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    wineserver -k || true

    check "no answer: exit code (-5)" "$rc" 251
    check "no answer: text" "$(cat "$work/out")" "no answer from Tallymoon Mainwindow"
    check "requests sent" "$(cut -c1-7 "$work/records.log")" "305 8 0"
    if [ "$elapsed_ms" -lt 4900 ]; then echo "FAIL: ended after ${elapsed_ms} ms, before 5 s"; fail=1; fi
    peeks=$(grep -c 'Call user32.PeekMessageA(' "$work/trace" || true)
    waits=$(grep -c -E 'Call user32.MsgWaitForMultipleObjects(Ex)?\(' "$work/trace" || true)
    echo "waited ${elapsed_ms} ms: ${peeks} PeekMessageA, ${waits} MsgWaitForMultipleObjects"
    if [ "$waits" -lt 1 ] || [ "$peeks" -gt 50 ]; then echo "FAIL: the wait does not sleep"; fail=1; fi
    if [ $fail -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
    return $fail
}
"$root/tools/wine/with-xvfb" bash -c "$(declare -f run); $(declare -p work bin); run"
