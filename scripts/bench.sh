#!/usr/bin/env bash
# Runs the benchmarks (host, Release); the output ends with one RATIO line per comparison.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target gh_bench
exec "$root/build/bench/bench/gh_bench" "$@"
