#!/usr/bin/env bash
# Runs CTest entries of a Windows build on a private display with a compositor, as the test
# command does: scripts/ctest-wine.sh PRESET [CTEST-ARGS...], e.g. scripts/ctest-wine.sh win64 -R x64.app_tests
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:?usage: scripts/ctest-wine.sh PRESET [CTEST-ARGS...]}
shift
. "$root/scripts/lib/display.sh"
. "$root/cmake/wine-env.sh"
gh_find_wine
# Wine's desktop binds to the display its server started on: the prefix's server starts afresh
# on this one and ends with it.
prefix="$root/build/$preset/wineprefix"
stop_server() { if [ -d "$prefix" ]; then WINEPREFIX="$prefix" "$GH_WINESERVER" -k 2>/dev/null || true; fi; }
stop_server
gh_start_display
trap 'stop_server; gh_stop_display' EXIT
ctest --test-dir "$root/build/$preset" --output-on-failure "$@"
