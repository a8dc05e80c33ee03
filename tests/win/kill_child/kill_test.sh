#!/usr/bin/env bash
# Kills a Windows program at random moments while it saves a database of 20,000 entries
# again and again. After every kill the file must be one whole generation (the old or the
# new one), and the next start must save again even with a leftover temporary file.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/tools/wine/env.sh"
bin=${TALLYMOON_BIN:?}
trials=${KILL_TRIALS:-60}
entries=${KILL_ENTRIES:-20000}
begin_test_prefix kill
child=
trap '[ -n "$child" ] && kill -9 "$child" 2>/dev/null; end_prefix "$prefix"; rm -rf "$work"' EXIT

mkdir "$work/db"
# A copy of its own, so that a rebuild of the tree meanwhile does not take it away.
cp "$bin/kill_child.exe" "$work/"
db=$(winepath -w "$work/db/Reminder Dates.xml")
fail=0
leftovers=0
saves=0
for trial in $(seq 1 "$trials"); do
    out=$work/out.$trial
    # On a loaded machine Wine now and then fails to start a process right after the last
    # one was killed ("wine client error"); such a start says nothing of the file: try again.
    for attempt in 1 2 3; do
        wine "$work/kill_child.exe" "$db" "$entries" >"$out" 2>&1 &
        child=$!
        for _ in $(seq 1 600); do grep -q -e '^check' -e '^wine client error' "$out" && break; sleep 0.05; done
        if grep -q '^check' "$out" || ! grep -q '^wine client error' "$out"; then break; fi
        kill -9 "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
        echo "trial $trial: Wine did not start the child (attempt $attempt)"
    done
    # Let it save for a while: from 0 to about 1.5 seconds, so kills fall anywhere in a save.
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32767 * 1.5 }')"
    kill -9 "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
    child=
    line=$(grep -m1 "^check" "$out" | tr -d "\r" || true)
    case "$line" in
        "check ok"*) ;;
        # No file is right only while no save has completed yet (on a loaded machine the
        # first kills can all fall inside the first save).
        "check none") [ "$saves" -eq 0 ] || { echo "FAIL: trial $trial: the file is gone"; fail=1; } ;;
        *) echo "FAIL: trial $trial: ${line:-no check line}"; cat "$out"; fail=1 ;;
    esac
    if grep -q '^save failed' "$out"; then echo "FAIL: trial $trial: $(grep -m1 '^save failed' "$out")"; fail=1; fi
    case "$line" in *leftover*) leftovers=$((leftovers + 1)) ;; esac
    saves=$((saves + $(grep -c '^saved' "$out" || true)))
done
final=$(wine "$work/kill_child.exe" "$db" "$entries" check 2>&1 | head -1 | tr -d "\r")
case "$final" in "check ok"*) ;; *) echo "FAIL: after the last kill: $final"; fail=1 ;; esac
echo "$trials kills, $saves complete saves between them, $leftovers starts with a leftover temporary file"
if [ "$leftovers" -eq 0 ]; then echo "FAIL: no kill fell inside a save"; fail=1; fi
if [ $fail -eq 0 ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; fi
exit $fail
