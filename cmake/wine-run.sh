#!/bin/sh
# Runs a Windows test program under Wine in the build tree's own prefix.
# Usage: wine-run.sh PREFIX PROGRAM [ARGS...]
#
# Wine restarts its system services on demand from whichever program needs them, and they
# inherit that program's output. Were that our caller's pipe, the caller (CTest, a test script)
# would wait for it to close as long as the services live. So the program writes to files of
# its own, which are copied out once it has ended.
prefix=$1; shift
here=$(dirname "$0")
. "$here/wine-env.sh"
gh_wine_env "$prefix"
gh_wine_prefix_ready "$prefix" || exit 1

limit=${GH_WINE_RUN_TIMEOUT:-300}
capture=$(mktemp -d) || exit 1
trap 'rm -rf "$capture"' EXIT
trap 'exit 143' INT TERM
run_once() {
    timeout -k 10 "$limit" "$GH_WINE" "$@" >"$capture/out" 2>"$capture/err"
}
run_once "$@"
status=$?
# A start that Wine's loader itself refused ("wine: ..." and nothing from the program) says
# nothing about the program: it is tried once more, and the refusal is kept in the output.
if [ "$status" -eq 1 ] && [ ! -s "$capture/out" ] && head -c 6 "$capture/err" | grep -q '^wine: '; then
    { cat "$capture/err"; echo "wine-run: Wine did not start $1; trying once more"; } >&2
    run_once "$@"
    status=$?
fi
cat "$capture/out"
cat "$capture/err" >&2
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "wine-run: $1 did not end within $limit s" >&2
fi
exit "$status"
