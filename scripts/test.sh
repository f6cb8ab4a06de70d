#!/usr/bin/env bash
# Builds every configuration and runs every test: the core natively under ASan/UBSan, the
# Windows x64 programs and tests under Wine on a private X display, the x86 build (its tests
# too where this machine runs 32-bit Wine), the fuzzers' fixed runs (their seeds and regression
# inputs, then a fixed number of inputs from a fixed seed), and every benchmark once on
# small sizes, and the release's installers (built, signed, installed and removed under Wine).
#
# Each configuration is built and tested on its own, so one that fails to build does not hide
# the others' results; the run ends with one summary line and fails if anything failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" || { echo "SUMMARY: setup failed"; exit 1; }

. "$root/scripts/lib/display.sh"
. "$root/cmake/wine-env.sh"

presets=(host-asan win64 win32 fuzz)
failed=()
passed_entries=0
total_entries=0

cleanup() {
    for p in win64 win32; do
        if [ -d "build/$p/wineprefix" ]; then
            WINEPREFIX="$root/build/$p/wineprefix" "${GH_WINESERVER:-wineserver}" -k 2>/dev/null || true
        fi
    done
    gh_stop_display
}
trap cleanup EXIT

# The host tools the Windows tests talk to: the local service with its sample data, and ghdoc.
echo "== build host tools"
if ! { cmake --preset host >/dev/null && cmake --build --preset host -j"$(nproc)" --target ghdoc glyphard-service service-data; }; then
    failed+=("build of the host tools")
fi

gh_find_wine
if ! gh_start_display; then
    echo "SUMMARY: the test display did not start"
    exit 1
fi

# Where 32-bit Wine does not run (a kernel without i386 support), no x86 test can run: the x86
# build makes the deliverables, which a plain file check reads, and compiles no test programs.
x86_targets=()
if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    x86_targets=(--target Glyphard GlyphardDll GlyphardUpdater)
fi

for p in "${presets[@]}"; do
    echo "== build $p"
    targets=()
    if [ "$p" = win32 ]; then targets=("${x86_targets[@]}"); fi
    if ! { cmake --preset "$p" >/dev/null && cmake --build --preset "$p" -j"$(nproc)" "${targets[@]}"; }; then
        failed+=("build of $p")
        continue
    fi
    echo "== test $p"
    log="build/$p/ctest-summary.log"
    ctest --test-dir "build/$p" --output-on-failure -j2 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    # "N% tests passed, F tests failed out of T"
    counts=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
    if [ -n "$counts" ]; then
        f=$(echo "$counts" | awk '{print $1}')
        t=$(echo "$counts" | awk '{print $NF}')
        total_entries=$((total_entries + t))
        passed_entries=$((passed_entries + t - f))
    fi
    if [ "$status" -ne 0 ]; then failed+=("tests of $p"); fi
done

# The signed release: both installers built, the x64 one installed and removed under Wine.
echo "== release"
if ! { "$root/scripts/release.sh" && "$root/tests/release/release_test.sh"; }; then
    failed+=("release")
fi

# Every benchmark once, on small sizes: their figures mean little here, but a benchmark that no
# longer runs to its end fails the run instead of going unseen.
echo "== bench (quick)"
bench_log="build/bench-quick.log"
bench_start=$(date +%s)
if "$root/scripts/bench.sh" --quick >"$bench_log" 2>&1; then
    awk '/^$/ { block = ""; next } { block = block $0 "\n" } END { printf "%s", block }' "$bench_log"
    echo "== bench (quick) ran to its end in $(($(date +%s) - bench_start)) s"
else
    tail -n 40 "$bench_log"
    failed+=("quick benchmark run")
fi

echo
if [ ${#failed[@]} -eq 0 ]; then
    echo "SUMMARY: all $total_entries test entries passed in ${#presets[@]} configurations"
    exit 0
fi
echo "SUMMARY: $passed_entries of $total_entries test entries passed; failed: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')"
exit 1
