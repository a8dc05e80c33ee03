#!/usr/bin/env bash
# A second start with an unrecognised word shows the running window, raises it and gives the
# attention signal: six caption flashes and one beep. Wine does not flash a window of another
# process (its FlashWindow returns early there), so the calls are read from Wine's relay trace
# of the second instance.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/wine/env.sh"
bin=${TALLYMOON_BIN:?}
begin_test_prefix attention
trap 'end_prefix "$prefix"; rm -rf "$work"' EXIT

run() {
    wine "$bin/listwindow_standin.exe" "$(winepath -w "$work/records.log")" "$(winepath -w "$work/ready")" &
    for _ in $(seq 1 200); do [ -f "$work/ready" ] && break; sleep 0.05; done
    [ -f "$work/ready" ] || { echo "stand-in window did not start"; exit 1; }

    start=$(date +%s%N)
    WINEDEBUG=+relay wine "$bin/reminder.exe" "hello there" 2>"$work/trace" >/dev/null
    rc=$?
    elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    wineserver -k || true

    fail=0
    check() { if [ "$2" != "$3" ]; then echo "FAIL: $1: got '$2', want '$3'"; fail=1; else echo "ok: $1"; fi; }
    check "exit code" "$rc" 0
    check "records received" "$(cat "$work/records.log")" "303 0 "
    check "caption flashes" "$(grep -c 'Call user32.FlashWindow(' "$work/trace")" 6
    check "beeps" "$(grep -c 'Call user32.MessageBeep(' "$work/trace")" 1
    check "raised" "$(grep -c 'Call user32.BringWindowToTop(' "$work/trace")" 1
    # The flash and beep come only after the window was found and shown.
    order=$(grep -o -E 'Call user32\.(FindWindowA|SendMessageA|BringWindowToTop|FlashWindow|MessageBeep)\(' "$work/trace" \
            | sed -E 's/Call user32\.//; s/\(//' | uniq | tr '\n' ' ')
    check "call order" "$order" "FindWindowA SendMessageA BringWindowToTop FlashWindow MessageBeep FlashWindow "
    if [ "$elapsed_ms" -lt 1400 ]; then echo "FAIL: the signal took ${elapsed_ms} ms, less than its 1400 ms of pauses"; fail=1; fi
    if [ $fail -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
    return $fail
}
"$root/tools/wine/with-xvfb" bash -c "$(declare -f run); $(declare -p work bin); run"
