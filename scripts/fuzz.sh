#!/usr/bin/env bash
# Longer fuzzing runs: scripts/fuzz.sh NAME [SECONDS], NAME one of fuzz/*_fuzzer.cpp without the suffix.
# Explores from the seed corpus and the regression inputs, keeping what it learns in a working
# corpus of its own (build/fuzz/fuzz/explore/NAME). A finding (a crash, a leak, a timeout, too much
# memory) is moved to fuzz/regressions/NAME/, which the test pass replays: commit it with the
# mend. Runs of several fuzzers may go side by side; they build one at a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
name=${1:?usage: scripts/fuzz.sh NAME [SECONDS]}
seconds=${2:-600}
if [ ! -f "fuzz/${name}_fuzzer.cpp" ]; then
    echo "fuzz: no fuzzer fuzz/${name}_fuzzer.cpp" >&2
    exit 2
fi

mkdir -p build
(
    flock 9
    "$root/scripts/setup.sh"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j"$(nproc)" --target "${name}_fuzzer"
) 9>"$root/build/fuzz-build.lock"

work="$root/build/fuzz/fuzz/explore/$name"
findings="$root/build/fuzz/fuzz/findings/$name"
regressions="$root/fuzz/regressions/$name"
rm -rf "$findings"
mkdir -p "$work" "$findings"
corpora=("$work" "$root/fuzz/corpus/$name")
if [ -d "$regressions" ]; then corpora+=("$regressions"); fi

status=0
"$root/build/fuzz/fuzz/${name}_fuzzer" "${corpora[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" || status=$?

for finding in "$findings"/*; do
    [ -f "$finding" ] || continue
    mkdir -p "$regressions"
    mv "$finding" "$regressions/"
    echo "fuzz $name: finding kept as fuzz/regressions/$name/$(basename "$finding")"
done
exit "$status"
