#!/bin/sh
# Runs the journey test program in a Wine prefix made afresh for it (the program's first start on
# a clean machine), with the local service listening on a free port.
# Usage: journey.sh PREFIX SERVICE DATA RUNNER DEFAULT-PREFIX PROGRAM [ARGS...]
# (RUNNER and DEFAULT-PREFIX are the test runner's emulator; the program runs in PREFIX instead.)
prefix=$1
service=$2
data=$3
runner=$4
shift 5
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/cmake/wine-env.sh"
gh_wine_env "$prefix"
"$GH_WINESERVER" -k 2>/dev/null
rm -rf "$prefix" "$prefix.lock"
"$root/tests/online/with_service.sh" "$service" "$data" "$runner" "$prefix" "$@"
status=$?
# The prefix's own server ends with the run.
"$GH_WINESERVER" -k 2>/dev/null
exit "$status"
