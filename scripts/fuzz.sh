#!/usr/bin/env bash
# Longer fuzzing runs: scripts/fuzz.sh NAME [SECONDS], NAME one of fuzz/*_fuzzer.cpp without the suffix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
name=${1:?usage: scripts/fuzz.sh NAME [SECONDS]}
seconds=${2:-600}
"$root/scripts/setup.sh"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target "${name}_fuzzer"
work="$root/build/fuzz/fuzz/corpus/$name"
mkdir -p "$work"
exec "$root/build/fuzz/fuzz/${name}_fuzzer" "$work" "$root/fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
