#!/usr/bin/env bash
# Wall time under Wine of "velcast print maxitems 100" against a running reminder.exe with 120
# upcoming entries, and of an empty console program built the same way; medians of RUNS
# alternating runs, with two more figures that split the difference. Builds the Windows
# programs it needs in build/bench-win.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source tools/wine/env.sh
runs=${RUNS:-15}
tree=build/bench-win
cmake -S . -B $tree -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build $tree -j "$(nproc)" --target velcast reminder empty_console message_window_console >/dev/null
bin=$root/$tree/bin
template=${TALLYMOON_WINE_TEMPLATE:-$root/build/win/wine-template}
[ -f "$template/system.reg" ] || tools/wine/make-template "$template"

work=$(mktemp -d "${TMPDIR:-/tmp}/tallymoon-velcast-bench.XXXXXX")
new_prefix "$template" "$work/prefix"
export WINEPREFIX=$work/prefix
trap 'end_prefix "$WINEPREFIX"; rm -rf "$work"' EXIT

# 120 birthdays within the next 120 days, and a "general warning" that shows them all.
prepare() {
    mkdir -p "$work/data"
    python3 - "$work/data/Reminder Dates.xml" <<'PY'
import datetime, sys
sys.path.insert(0, "tests/e2e")
sys.dont_write_bytecode = True
import reminder_data as rd
today = datetime.date.today()
entries = [rd.Entry(f"Person {i:03d}", rd.BIRTHDAY, today + datetime.timedelta(days=i), year=1960 + i % 40,
                    anchor=today) for i in range(120)]
open(sys.argv[1], "wb").write(rd.database_text(entries))
PY
    local key='HKCU\Software\Quillon\Reminder'
    wine reg add "$key" /v database /t REG_SZ /d "$(winepath -w "$work/data")\\" /f >/dev/null 2>&1
    wine reg add "$key" /v "general warning" /t REG_BINARY /d 90010000 /f >/dev/null 2>&1
}

measure() {
    prepare
    wine "$bin/reminder.exe" 2>/dev/null &
    lines=0
    for _ in $(seq 1 200); do
        lines=$(wine "$bin/velcast.exe" print maxitems 100 2>/dev/null | wc -l)
        [ "$lines" = 100 ] && break
        sleep 0.05
    done
    [ "$lines" = 100 ] || { echo "bench velcast: $lines lines instead of 100" >&2; exit 1; }
    ms() { local s=$(date +%s%N); "$@" >/dev/null; echo $(( ($(date +%s%N) - s) / 1000000 )); }
    : >"$work/print" ; : >"$work/empty"; : >"$work/window"; : >"$work/print0"
    for _ in $(seq 1 "$runs"); do
        ms wine "$bin/velcast.exe" print maxitems 100 >>"$work/print"
        ms wine "$bin/empty_console.exe" >>"$work/empty"
        ms wine "$bin/message_window_console.exe" >>"$work/window"
        ms wine "$bin/velcast.exe" print maxitems 0 >>"$work/print0"
    done
    median() { sort -n "$1" | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
    wine "$bin/velcast.exe" quit >/dev/null 2>&1 || true
    echo "# velcast print against reminder.exe with 120 upcoming entries; median of $runs runs"
    # window_exe_ms: user32 and one message-only window, the floor of any print under Wine;
    # print0_ms: velcast print maxitems 0 (one request).
    echo "bench velcast items=100 print_ms=$(median "$work/print") empty_exe_ms=$(median "$work/empty")" \
         "window_exe_ms=$(median "$work/window") print0_ms=$(median "$work/print0")"
}
tools/wine/with-xvfb bash -c "$(declare -f prepare measure); $(declare -p work bin runs); measure" \
    2> >(grep -v '^X connection to' >&2)
