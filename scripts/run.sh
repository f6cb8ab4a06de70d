#!/usr/bin/env bash
# Builds the Windows x64 program and starts Glyphard.exe under Wine: on the current display
# when there is one, otherwise on a private virtual display with a screenshot to look at.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
. "$root/scripts/lib/display.sh"
. "$root/cmake/wine-env.sh"

cmake --preset win64 >/dev/null
cmake --build --preset win64 -j"$(nproc)" --target Glyphard GlyphardDll GlyphardUpdater

prefix="$root/build/run/wineprefix"
gh_wine_env "$prefix"
gh_wine_prefix_ready "$prefix"

virtual=0
if [ -z "${DISPLAY:-}" ]; then
    gh_start_display
    virtual=1
fi
cleanup() {
    "$GH_WINESERVER" -k 2>/dev/null || true
    gh_stop_display
}
trap cleanup EXIT

echo "Glyphard: starting out/x64/Glyphard.exe under Wine on display $DISPLAY"
"$GH_WINE" "$root/out/x64/Glyphard.exe" </dev/null >/dev/null 2>&1 &
app=$!

if [ "$virtual" = 1 ]; then
    sleep 6
    shot="$root/out/run/screenshot.png"
    mkdir -p "$(dirname "$shot")"
    import -display "$DISPLAY" -window root "$shot"
    echo "Glyphard: no display was set, so it runs on the virtual display $DISPLAY."
    echo "Glyphard: a screenshot of the window is in $shot"
    if [ -t 0 ]; then
        read -r -p "Press Enter to close Glyphard. " _
    fi
else
    echo "Glyphard: the window is on your display; close it to end."
    wait "$app" || true
fi
