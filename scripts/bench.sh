#!/usr/bin/env bash
# Runs the benchmarks (host, Release; Windows under Wine); the output ends with one RATIO line
# per comparison, host and Windows together.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target gh_bench
results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$root/build/bench/bench/gh_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true "$@" | tee -a "$results"

# Windows benchmarks: the win64 build (Release) under Wine, in the build tree's own prefix.
. "$root/cmake/wine-env.sh"
gh_find_wine
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j"$(nproc)" --target registration_bench startup_bench
work="$root/build/win64/bench-work"
rm -rf "$work"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
"$root/cmake/wine-run.sh" "$root/build/win64/wineprefix" "$root/build/win64/bench/win/registration_bench.exe" \
    "$(winpath /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)" "$(winpath "$work")" | tee -a "$results"
rm -rf "$work"

# Start-up of Glyphard.exe against a bare dialog program: windows, so on a display (a private
# one when none is set). Wine's desktop binds to the display it starts on: the server goes first.
WINEPREFIX="$root/build/win64/wineprefix" "$GH_WINESERVER" -k 2>/dev/null || true
. "$root/scripts/lib/display.sh"
own_display=0
if [ -z "${DISPLAY:-}" ]; then
    gh_start_display
    own_display=1
fi
work="$root/build/win64/bench-startup"
rm -rf "$work"
"$root/cmake/wine-run.sh" "$root/build/win64/wineprefix" "$root/build/win64/bench/win/startup_bench.exe" \
    "$(winpath "$root/out/x64/Glyphard.exe")" "$(winpath "$root/build/win64/bench/win/bare_dialog.exe")" \
    "$(winpath "$work")" | tee -a "$results"
rm -rf "$work"
# The font browser's list fill, search and start-up pass, on the same display.
cmake --build --preset win64 -j"$(nproc)" --target browser_bench
work="$root/build/win64/bench-browser"
rm -rf "$work"
"$root/cmake/wine-run.sh" "$root/build/win64/wineprefix" "$root/build/win64/bench/win/browser_bench.exe" \
    "$(winpath /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)" "$(winpath "$work")" | tee -a "$results"
rm -rf "$work"
WINEPREFIX="$root/build/win64/wineprefix" "$GH_WINESERVER" -k 2>/dev/null || true
if [ "$own_display" = 1 ]; then gh_stop_display; fi

echo
grep '^RATIO ' "$results"
