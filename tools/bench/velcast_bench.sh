#!/usr/bin/env bash
# Wall time under Wine of "velcast print maxitems 100" against a running list window that
# answers 100 items, and of an empty console program built the same way; medians of RUNS
# alternating runs, with two more figures that split the difference. Builds the Windows
# programs it needs in build/bench-win.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source tools/wine/env.sh
runs=${RUNS:-15}
tree=build/bench-win
cmake -S . -B $tree -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build $tree -j "$(nproc)" --target velcast listwindow_standin empty_console message_window_console >/dev/null
bin=$root/$tree/bin
template=${TALLYMOON_WINE_TEMPLATE:-$root/build/win/wine-template}
[ -f "$template/system.reg" ] || tools/wine/make-template "$template"

work=$(mktemp -d "${TMPDIR:-/tmp}/tallymoon-velcast-bench.XXXXXX")
new_prefix "$template" "$work/prefix"
export WINEPREFIX=$work/prefix
trap 'end_prefix "$WINEPREFIX"; rm -rf "$work"' EXIT

measure() {
    # No record log: the figure is velcast's, not the stand-in's file writes.
    wine "$bin/listwindow_standin.exe" - "$(winepath -w "$work/ready")" answer 120 2>/dev/null &
    for _ in $(seq 1 200); do [ -f "$work/ready" ] && break; sleep 0.05; done
    [ -f "$work/ready" ] || { echo "bench velcast: stand-in did not start" >&2; exit 1; }
    lines=$(wine "$bin/velcast.exe" print maxitems 100 | wc -l)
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
    echo "# velcast against listwindow_standin answering 100 canned items (not yet reminder.exe); median of $runs runs"
    # window_exe_ms: user32 and one message-only window, the floor of any print under Wine;
    # print0_ms: velcast print maxitems 0 (one request).
    echo "bench velcast items=100 print_ms=$(median "$work/print") empty_exe_ms=$(median "$work/empty")" \
         "window_exe_ms=$(median "$work/window") print0_ms=$(median "$work/print0")"
}
tools/wine/with-xvfb bash -c "$(declare -f measure); $(declare -p work bin runs); measure" \
    2> >(grep -v '^X connection to' >&2)
