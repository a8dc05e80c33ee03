#!/usr/bin/env bash
# velcast print under load: LOOPS shell loops (default 20) each run "velcast print" over and
# over for SECONDS_PER_LOOP (default 60) against one running reminder.exe with 30 upcoming
# entries. Prints the number of runs, the runs that failed (an exit code other than 0, or an
# output other than the full list of a quiet single run) and the failures by exit code.
# Builds the Windows programs it needs in build/bench-win, or takes them from an already
# built tree named by BENCH_TREE (e.g. build/win).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source tools/wine/env.sh
loops=${LOOPS:-20}
seconds=${SECONDS_PER_LOOP:-60}
tree=${BENCH_TREE:-build/bench-win}
if [ -z "${BENCH_TREE:-}" ]; then
    cmake -S . -B $tree -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build $tree -j 6 --target velcast reminder >/dev/null
fi
bin=$root/$tree/bin
template=${TALLYMOON_WINE_TEMPLATE:-$root/build/win/wine-template}
[ -f "$template/system.reg" ] || tools/wine/make-template "$template"

work=$(mktemp -d "${TMPDIR:-/tmp}/tallymoon-velcast-load.XXXXXX")
new_prefix "$template" "$work/prefix"
export WINEPREFIX=$work/prefix
trap 'end_prefix "$WINEPREFIX"; rm -rf "$work"' EXIT

measure() {
    mkdir -p "$work/data"
    python3 - "$work/data/Reminder Dates.xml" <<'PY'
import datetime, sys
sys.path.insert(0, "tests/e2e")
sys.dont_write_bytecode = True
import reminder_data as rd
today = datetime.date.today()
entries = [rd.Entry(f"Person {i:02d}", rd.BIRTHDAY, today + datetime.timedelta(days=1 + i), year=1960 + i,
                    anchor=today) for i in range(30)]
open(sys.argv[1], "wb").write(rd.database_text(entries))
PY
    local key='HKCU\Software\Quillon\Reminder'
    wine reg add "$key" /v database /t REG_SZ /d "$(winepath -w "$work/data")\\" /f >/dev/null 2>&1
    wine reg add "$key" /v "general warning" /t REG_BINARY /d 64000000 /f >/dev/null 2>&1
    wine "$bin/reminder.exe" >/dev/null 2>&1 &
    local lines=0
    for _ in $(seq 1 200); do
        wine "$bin/velcast.exe" print >"$work/expected" 2>/dev/null || true
        lines=$(wc -l <"$work/expected")
        [ "$lines" = 30 ] && break
        sleep 0.05
    done
    [ "$lines" = 30 ] || { echo "bench velcast_load: $lines lines instead of 30" >&2; exit 1; }

    # One loop: runs velcast until its time is up; one line per run: "exit-code same|differs".
    loop() {
        local n=$1 end=$(( $(date +%s) + seconds )) rc
        while [ "$(date +%s)" -lt "$end" ]; do
            set +e
            wine "$bin/velcast.exe" print >"$work/out.$n" 2>/dev/null
            rc=$?
            set -e
            if cmp -s "$work/out.$n" "$work/expected"; then
                echo "$rc same"
            else
                echo "$rc differs"
            fi
        done >"$work/runs.$n"
    }
    local pids=()
    for n in $(seq 1 "$loops"); do
        loop "$n" &
        pids+=($!)
    done
    wait "${pids[@]}"
    wine "$bin/velcast.exe" quit >/dev/null 2>&1 || true
    cat "$work"/runs.* >"$work/runs"
    local runs failures codes
    runs=$(wc -l <"$work/runs")
    failures=$(grep -cv '^0 same$' "$work/runs" || true)
    codes=$(awk '$0 != "0 same" {c[$1 == 251 ? "-5" : $1]++} END {for (k in c) printf " exit%s=%d", k, c[k]}' \
        "$work/runs")
    echo "# velcast print from $loops concurrent loops for $seconds s against one reminder.exe with 30 entries"
    echo "bench velcast_load loops=$loops seconds=$seconds runs=$runs failures=$failures$codes"
}
tools/wine/with-xvfb bash -c "$(declare -f measure); $(declare -p work bin loops seconds); measure" \
    2> >(grep -v '^X connection to' >&2)
