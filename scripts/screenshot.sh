#!/usr/bin/env bash
# Takes the README's screenshot: the real Glyphard.exe on its fonts page with the sample library,
# started in a throw-away program folder under Wine on a private display with the compositor.
#
#   scripts/screenshot.sh [OUT.png]     # default docs/main-window.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${1:-"$root/docs/main-window.png"}
"$root/scripts/setup.sh"

cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target Glyphard GlyphardDll window-driver ghsample

. "$root/scripts/lib/display.sh"
. "$root/cmake/wine-env.sh"
build="$root/build/win64"
prefix="$build/screenshot/wineprefix"
gh_start_display
gh_wine_env "$prefix"
gh_wine_prefix_ready "$prefix"
folder="$build/screenshot/Glyphard"
cleanup() {
    "$GH_WINESERVER" -k 2>/dev/null || true
    gh_stop_display
}
trap cleanup EXIT

rm -rf "$folder" && mkdir -p "$folder"
cp "$root/out/x64/Glyphard.exe" "$root/out/x64/GlyphardDll.dll" "$folder/"
# Not the first start (whose tutorial would cover the window), and no automatic sign-in.
reg="$build/screenshot/settings.reg"
printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Hanvara\\Glyphard]\r\n"First2"="No"\r\n"AutoLogin"="0"\r\n' >"$reg"
"$GH_WINE" regedit /S "$reg" </dev/null >/dev/null 2>&1

# The sample library, installed through the program's own installation routines as run.sh does.
winpath() { local path=$1; echo "Z:${path//\//\\}"; }
"$GH_WINE" "$build/sample-library/ghsample.exe" "$(winpath "$folder")" "$(winpath "$build/sample-library/package")" \
    </dev/null >/dev/null 2>&1

"$GH_WINE" "$folder/Glyphard.exe" </dev/null >/dev/null 2>&1 &
driver="$build/tools/window-driver/window-driver.exe"
# Tab 1112 shows the fonts page; its font list is 1002.
"$GH_WINE" "$driver" wait-window click 1112 wait-visible 1002 settle </dev/null >/dev/null 2>&1
mkdir -p "$(dirname "$out")"
# The window alone, as a user sees it, without the virtual screen around it.
geometry=$(xwininfo -display "$DISPLAY" -root -tree | awk '/"Glyphard": \("glyphard.exe"/ {print $(NF-1); exit}')
import -display "$DISPLAY" -window root -crop "$geometry" +repage "$out"
echo "screenshot: $out"
