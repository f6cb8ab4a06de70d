#!/bin/sh
# Runs a Windows test program under Wine in the build tree's own prefix.
# Usage: wine-run.sh PREFIX PROGRAM [ARGS...]
prefix=$1; shift
here=$(dirname "$0")
. "$here/wine-env.sh"
gh_wine_env "$prefix"
gh_wine_prefix_ready "$prefix" || exit 1
exec "$GH_WINE" "$@"
