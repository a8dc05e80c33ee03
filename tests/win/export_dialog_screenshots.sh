#!/usr/bin/env bash
# export_dialog_screenshots.sh [FOLDER]: runs the export dialog tests of win_tests under Wine in
# English and German with TALLYMOON_SCREENSHOTS set, then turns the BMP files they write into
# PNG files in FOLDER (default build/win/screenshots).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/win/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/export_dialog_*.bmp
for lang in en:en_US de:de_DE; do
    locale=${lang#*:}.UTF-8
    TALLYMOON_LANG=${lang%%:*} LANG=$locale LC_ALL=$locale WINEDLLOVERRIDES="mscoree,mshtml=" \
        TALLYMOON_SCREENSHOTS="Z:$out" "$root/tools/wine/run-exe" \
        "$root/build/win/bin/win_tests.exe" -tc="export dialog:*"
done
for bmp in "$out"/export_dialog_*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png"
    rm -f "$bmp"
done
ls "$out"/export_dialog_*.png
