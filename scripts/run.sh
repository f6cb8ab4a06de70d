#!/usr/bin/env bash
# Builds the Windows x64 program and the local service, starts the service, points the program
# at it and starts Glyphard.exe under Wine in the Korean locale: on the current display when there
# is one, otherwise on a private virtual display with a screenshot of its fonts page to look at and
# a check that "Scriblet 실행" starts the sample companion. Sign in with the sample account.
#
#   scripts/run.sh                  the program as built (out/x64), no update check
#   scripts/run.sh --offer-update   a copy of the program in build/run/update-demo, made afresh,
#                                   installed as version 1.0.0.1 and offered the local service's
#                                   sample release 1.0.0.2: answer Yes to watch the updater
set -euo pipefail
offer_update=0
case "${1:-}" in
    --offer-update) offer_update=1 ;;
    "") ;;
    *) echo "usage: scripts/run.sh [--offer-update]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
. "$root/scripts/lib/display.sh"
. "$root/cmake/wine-env.sh"

cmake --preset win64 >/dev/null
cmake --build --preset win64 -j"$(nproc)" --target Glyphard GlyphardDll GlyphardUpdater window-driver ghsample
cmake --preset host >/dev/null
cmake --build --preset host -j"$(nproc)" --target glyphard-service service-data ghdoc

# The display comes first: Wine's desktop process binds to the display it was started on.
virtual=0
if [ -z "${DISPLAY:-}" ]; then
    gh_start_display
    virtual=1
fi

prefix="$root/build/run/wineprefix"
gh_wine_env "$prefix"
gh_wine_korean_locale
gh_wine_prefix_ready "$prefix"
service=""
cleanup() {
    "$GH_WINESERVER" -k 2>/dev/null || true
    if [ -n "$service" ]; then kill "$service" 2>/dev/null || true; fi
    gh_stop_display
}
trap cleanup EXIT

# A new prefix gets the sample library: the sample package folder made by the build, installed
# through the program's own installation routines (ghsample), every font switched on.
winpath() { local path=$1; echo "Z:${path//\//\\}"; }
install_sample() {
    "$GH_WINE" "$root/build/win64/sample-library/ghsample.exe" "$(winpath "$1")" \
        "$(winpath "$root/build/win64/sample-library/package")" </dev/null 2>&1 | cat
}
program_folder="$root/out/x64"
if [ "$offer_update" = 1 ]; then
    # The updater replaces files of the folder it runs from: a copy, never the build's output.
    program_folder="$root/build/run/update-demo"
    rm -rf "$program_folder" && mkdir -p "$program_folder"
    cp "$root/out/x64/Glyphard.exe" "$root/out/x64/GlyphardDll.dll" "$root/out/x64/GlyphardUpdater.exe" "$program_folder/"
    printf '<UPDATE><UPDATEDATE>20261201</UPDATEDATE><VERSION>1.0.0.1</VERSION><FILECOUNT>0</FILECOUNT><TRANSFERSIZE>0</TRANSFERSIZE><FILELIST/></UPDATE>' \
        >"$root/build/run/installed.xml"
    "$root/out/host/ghdoc" encode "$root/build/run/installed.xml" >"$program_folder/GlyphardUpdater.dat"
    install_sample "$program_folder"
elif [ ! -f "$prefix/.gh-sample-installed" ]; then
    if install_sample "$program_folder"; then
        touch "$prefix/.gh-sample-installed"
    fi
fi

# The local service on a free port of 127.0.0.1, and the program's settings pointing at it.
service_log="$root/build/run/service.log"
"$root/out/host/glyphard-service" --port 0 --data "$root/out/service-data" >"$service_log" 2>&1 &
service=$!
address=""
for _ in $(seq 1 100); do
    address=$(sed -n '1s/^listening //p' "$service_log")
    if [ -n "$address" ] || ! kill -0 "$service" 2>/dev/null; then break; fi
    sleep 0.05
done
if [ -z "$address" ]; then
    echo "Glyphard: the local service did not start:" >&2
    cat "$service_log" >&2
    exit 1
fi
reg="$root/build/run/settings.reg"
{
    printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Hanvara\\Glyphard]\r\n'
    printf '"GlyphardURL"="%s"\r\n"FontFileURL"="%s/files/"\r\n' "$address" "$address"
    # The sample companion and the sample release are signed by throw-away publishers the build
    # made; the program starts or installs downloaded code only from the publishers pinned here.
    publishers=$(cat "$root/out/service-data/scribpad_update/publisher.txt")
    if [ "$offer_update" = 1 ]; then
        printf '"UpdateYN"="Yes"\r\n"UpdateURL"="%s/update2/"\r\n"UpdatePermission"="all"\r\n' "$address"
        publishers="$publishers;$(cat "$root/out/service-data/update/publisher.txt")"
    else
        printf '"UpdateYN"="No"\r\n'
    fi
    printf '"TrustedPublisher"="%s"\r\n' "$publishers"
    # On the virtual display nobody can click the first start's tutorial away.
    if [ "$virtual" = 1 ]; then printf '"First2"="No"\r\n'; fi
} >"$reg"
"$GH_WINE" regedit /S "$reg" </dev/null >/dev/null 2>&1
echo "Glyphard: the local service answers at $address (its requests: $service_log)"
echo "Glyphard: sign in with the sample account: ID demo, password glyphard"

echo "Glyphard: starting $program_folder/Glyphard.exe under Wine on display $DISPLAY"
"$GH_WINE" "$program_folder/Glyphard.exe" </dev/null >/dev/null 2>&1 &
app=$!

# "Scriblet 실행" (button 1100): the program fetches the sample companion, checks its signature,
# registers its font and starts it in its folder, where it leaves the mark "Scriblet.started".
check_companion() {
    local mark="$program_folder/ext/Scriblet/Scriblet.started" face="Glyphard Scriblet Sans (TrueType)"
    rm -f "$mark"
    "$GH_WINE" reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v "$face" /f \
        </dev/null >/dev/null 2>&1 || true
    # The click returns once the program has handled it; the download and the start follow.
    timeout 120 "$GH_WINE" "$root/build/win64/tools/window-driver/window-driver.exe" wait-window click 1100 \
        </dev/null >/dev/null 2>&1 || true
    local deadline=$((SECONDS + 120))
    while [ ! -s "$mark" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
    if [ ! -s "$mark" ]; then
        echo "Glyphard: FAILED: \"Scriblet 실행\" did not start the sample companion within 120 s" >&2
        exit 1
    fi
    if "$GH_WINE" reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v "$face" \
        </dev/null >/dev/null 2>&1; then
        echo "Glyphard: \"Scriblet 실행\" started the sample companion, with its font $face registered"
    else
        echo "Glyphard: FAILED: the sample companion started without its font $face" >&2
        exit 1
    fi
}

if [ "$virtual" = 1 ]; then
    # The window driver waits for the window (the first start in a new prefix is slow) and opens
    # the fonts page.
    "$GH_WINE" "$root/build/win64/tools/window-driver/window-driver.exe" wait-window click 1112 wait-visible 1002 \
        settle </dev/null >/dev/null 2>&1 || true
    shot="$root/out/run/screenshot.png"
    mkdir -p "$(dirname "$shot")"
    import -display "$DISPLAY" -window root "$shot"
    echo "Glyphard: no display was set, so it runs on the virtual display $DISPLAY."
    echo "Glyphard: a screenshot of the window is in $shot"
    if [ "$offer_update" = 0 ]; then check_companion; fi
    if [ -t 0 ]; then
        read -r -p "Press Enter to close Glyphard. " _
    fi
else
    echo "Glyphard: the window is on your display; close it to end."
    wait "$app" || true
fi
