#!/usr/bin/env bash
# Builds the skin demonstration, opens every skinned window on a private display, takes the
# screenshots and renders the contact sheet of every skin picture.
#
#   scripts/skin-review.sh            # everything lands in out/skin-review/
#
# The small contact sheet the architecture page shows (docs/skin-contact-sheet.png) is written too; commit
# it when the skin changes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
bash scripts/setup.sh

cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target skin-demo

build="$here/build/win64"
art="$build/skin-art"
out="$here/out/skin-review"
mkdir -p "$out" "$here/docs"

python3 tools/art/contact_sheet.py "$art/art" "$art/typeface/Glyphard.ttf" "$out/contact-sheet.png" \
    Glyphard/res/resource.h GlyphardUpdater/res/resource.h
convert "$out/contact-sheet.png" -resize 50% -strip -depth 8 -colors 256 "PNG8:$here/docs/skin-contact-sheet.png"

. scripts/lib/display.sh
. cmake/wine-env.sh
gh_start_display
trap 'gh_stop_display' EXIT
gh_wine_env "$build/wineprefix"
gh_wine_prefix_ready "$build/wineprefix"

demo="$build/tools/skin-demo/skin-demo.exe"
for scene in main home packages tutorial dialogs install; do
    ready=$(mktemp -u "$out/.ready-$scene.XXXXXX")
    "$GH_WINE" "$demo" "$scene" "$(winepath -w "$ready" 2>/dev/null || echo "Z:$ready")" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 600); do
        [ -e "$ready" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -e "$ready" ]; then
        import -display "$DISPLAY" -window root "$out/$scene.png"
        echo "skin-review: $out/$scene.png"
    else
        echo "skin-review: the scene $scene did not come up" >&2
    fi
    touch "$ready.done"
    wait "$pid" || true
    rm -f "$ready" "$ready.done"
done
echo "skin-review: $out/contact-sheet.png and docs/skin-contact-sheet.png"
