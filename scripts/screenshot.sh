#!/usr/bin/env bash
# Takes the README's screenshots under Wine, in the Korean locale, on a private display with the
# compositor, each in a throw-away program folder: the real Glyphard.exe on its fonts page with the
# sample library, and the real GlyphardUpdater.exe at work against the local service's sample
# release.
#
#   scripts/screenshot.sh [OUT.png [UPDATER-OUT.png]]
#       default docs/main-window.png and docs/updater-window.png
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${1:-"$root/docs/main-window.png"}
updater_out=${2:-"$root/docs/updater-window.png"}
"$root/scripts/setup.sh"

cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target Glyphard GlyphardDll GlyphardUpdater window-driver ghsample
cmake --preset host >/dev/null
cmake --build --preset host -j2 --target ghdoc glyphard-service service-data

. "$root/scripts/lib/display.sh"
. "$root/cmake/wine-env.sh"
build="$root/build/win64"
prefix="$build/screenshot/wineprefix"
gh_start_display
gh_wine_env "$prefix"
gh_wine_korean_locale
gh_wine_prefix_ready "$prefix"
folder="$build/screenshot/Glyphard"
service=""
cleanup() {
    "$GH_WINESERVER" -k 2>/dev/null || true
    if [ -n "$service" ]; then kill "$service" 2>/dev/null || true; fi
    gh_stop_display
}
trap cleanup EXIT

# Runs a Windows program quietly; when it fails, says which and shows what it printed.
drive() {
    local log="$build/screenshot/last-run.log"
    if ! "$GH_WINE" "$@" </dev/null >"$log" 2>&1; then
        echo "screenshot: $(basename "$1") failed:" >&2
        grep -av '^[0-9a-f]*:\(fixme\|err\|warn\)' "$log" >&2 || true
        exit 1
    fi
}

rm -rf "$folder" && mkdir -p "$folder"
cp "$root/out/x64/Glyphard.exe" "$root/out/x64/GlyphardDll.dll" "$folder/"
# Not the first start (whose tutorial would cover the window), no automatic sign-in, no update check.
reg="$build/screenshot/settings.reg"
printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Hanvara\\Glyphard]\r\n"First2"="No"\r\n"AutoLogin"="0"\r\n"UpdateYN"="No"\r\n' >"$reg"
drive regedit /S "$reg"

# The sample library, installed through the program's own installation routines as run.sh does.
winpath() { local path=$1; echo "Z:${path//\//\\}"; }
drive "$build/sample-library/ghsample.exe" "$(winpath "$folder")" "$(winpath "$build/sample-library/package")"

"$GH_WINE" "$folder/Glyphard.exe" </dev/null >/dev/null 2>&1 &
driver="$build/tools/window-driver/window-driver.exe"
# Tab 1112 shows the fonts page; its font list is 1002.
# The page is taken once nothing of the program covers it (a notice of the start's work).
drive "$driver" wait-window click 1112 wait-visible 1002 settle wait-uncovered settle
mkdir -p "$(dirname "$out")"
# The window alone, as a user sees it, without the virtual screen around it.
geometry=$(xwininfo -display "$DISPLAY" -root -tree | awk '/"Glyphard": \("glyphard.exe"/ {print $(NF-1); exit}')
import -display "$DISPLAY" -window root -crop "$geometry" +repage "$out"
echo "screenshot: $out"

# The updater at work: an installation of the program's own version (1.0.0.1) offered the sample
# release of the local service, whose large file arrives slowly, so the window is caught halfway.
"$GH_WINESERVER" -k 2>/dev/null || true
updater_folder="$build/screenshot/GlyphardUpdate"
rm -rf "$updater_folder" && mkdir -p "$updater_folder/update"
cp "$root/out/x64/GlyphardUpdater.exe" "$updater_folder/"
printf '<UPDATE><UPDATEDATE>20261201</UPDATEDATE><VERSION>1.0.0.1</VERSION><FILECOUNT>0</FILECOUNT><TRANSFERSIZE>0</TRANSFERSIZE><FILELIST/></UPDATE>' \
    >"$build/screenshot/installed.xml"
"$root/out/host/ghdoc" encode "$build/screenshot/installed.xml" >"$updater_folder/GlyphardUpdater.dat"
service_log="$build/screenshot/service.log"
"$root/out/host/glyphard-service" --port 0 --data "$root/out/service-data" >"$service_log" 2>&1 &
service=$!
address=""
for _ in $(seq 1 100); do
    address=$(sed -n '1s/^listening //p' "$service_log")
    if [ -n "$address" ] || ! kill -0 "$service" 2>/dev/null; then break; fi
    sleep 0.05
done
[ -n "$address" ] || { echo "screenshot: the local service did not start" >&2; exit 1; }
{
    printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Hanvara\\Glyphard]\r\n'
    printf '"GlyphardURL"="%s"\r\n"UpdateURL"="%s/update2/"\r\n"UpdatePermission"="all"\r\n' "$address" "$address"
    printf '"TrustedPublisher"="%s"\r\n' "$(cat "$root/out/service-data/update/publisher.txt")"
} >"$reg"
drive regedit /S "$reg"
"$GH_WINE" "$updater_folder/GlyphardUpdater.exe" </dev/null >/dev/null 2>&1 &
# The second of three files (1.5 MB at 400 KB/s) is on its way.
drive "$driver" updater wait-window wait-text 1008 "( 2 / 3 )" settle settle settle
geometry=$(xwininfo -display "$DISPLAY" -root -tree | awk '/"Glyphard Updater": \("glyphardupdater.exe"/ {print $(NF-1); exit}')
import -display "$DISPLAY" -window root -crop "$geometry" +repage "$updater_out"
echo "screenshot: $updater_out"
