#!/usr/bin/env bash
# Runs CTest entries of a Windows build on a private display with a compositor, as the test
# command does: scripts/ctest-wine.sh PRESET [CTEST-ARGS...], e.g. scripts/ctest-wine.sh win64 -R x64.app_tests
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:?usage: scripts/ctest-wine.sh PRESET [CTEST-ARGS...]}
shift
. "$root/scripts/lib/display.sh"
gh_start_display
trap gh_stop_display EXIT
ctest --test-dir "$root/build/$preset" --output-on-failure "$@"
