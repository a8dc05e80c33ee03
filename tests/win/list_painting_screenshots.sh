#!/usr/bin/env bash
# list_painting_screenshots.sh [FOLDER]: runs the list-window painting tests of win_tests
# under Wine with TALLYMOON_SCREENSHOTS set, then turns the BMP files they write into PNG
# files in FOLDER (default build/win/screenshots).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/win/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/list_*.bmp
TALLYMOON_SCREENSHOTS="Z:$out" "$root/tools/wine/run-exe" "$root/build/win/bin/win_tests.exe" \
    -tc="list window:*"
for bmp in "$out"/list_*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png"
    rm -f "$bmp"
done
ls "$out"/list_*.png
