#!/usr/bin/env bash
# Runs the benchmarks (host, Release; Windows under Wine); the output ends with every RATIO,
# LATENCY and MEMORY line, host and Windows together, and the run fails when a benchmark failed
# or a line it must print is missing.
#
#   scripts/bench.sh [--quick] [GOOGLE-BENCHMARK-ARGS...]
#
# --quick runs each benchmark once on small sizes: the figures mean little, but every benchmark
# runs to its end (scripts/test.sh runs it so, so that a benchmark cannot break unseen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
quick=()
host_args=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true)
if [ "${1:-}" = "--quick" ]; then
    shift
    quick=(--quick)
    host_args=(--benchmark_repetitions=1 --benchmark_min_time=0.01)
fi
"$root/scripts/setup.sh"
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)" --target gh_bench
results=$(mktemp)
trap 'rm -f "$results"' EXIT
failures=()
"$root/build/bench/bench/gh_bench" "${host_args[@]}" "$@" | tee -a "$results" || failures+=("gh_bench (exit $?)")

# Windows benchmarks: the win64 build (Release) under Wine, in a prefix of their own (the
# start-up benchmark installs the sample library into it). They make windows, so they run on a
# display: a private one when none is set. Wine's desktop binds to the display it starts on, so
# the prefix's server starts afresh on this one.
. "$root/cmake/wine-env.sh"
. "$root/scripts/lib/display.sh"
gh_find_wine
cmake --preset win64 >/dev/null
# The benchmarks against pugixml for Windows exist only when setup.sh could fetch its source.
pugixml_benches=()
win64_targets=$(cmake --build --preset win64 --target help)
if grep -qw library_save_bench <<<"$win64_targets"; then
    pugixml_benches=(library_save_bench xml_load_bench)
fi
cmake --build --preset win64 -j"$(nproc)" --target registration_bench startup_bench browser_bench Glyphard GlyphardDll \
    ghsample ghlarge "${pugixml_benches[@]}"
build="$root/build/win64"
prefix="$build/bench/wineprefix"
WINEPREFIX="$prefix" "$GH_WINESERVER" -k 2>/dev/null || true
own_display=0
if [ -z "${DISPLAY:-}" ]; then
    gh_start_display
    own_display=1
fi
cleanup() {
    rm -f "$results"
    WINEPREFIX="$prefix" "$GH_WINESERVER" -k 2>/dev/null || true
    if [ "$own_display" = 1 ]; then gh_stop_display; fi
}
trap cleanup EXIT
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
font=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
# A benchmark program that fails or runs out of its time does not stop the others: what it
# measured before is already in its output, and the check at the end names what is missing.
export GH_WINE_RUN_TIMEOUT=${GH_BENCH_TIMEOUT:-1200}
run() {
    local status=0
    "$root/cmake/wine-run.sh" "$prefix" "$@" | tee -a "$results" || status=$?
    if [ "$status" -ne 0 ]; then
        failures+=("$(basename "$1") (exit $status)")
        echo "bench: $(basename "$1") failed or did not end within $GH_WINE_RUN_TIMEOUT s (exit $status)" | tee -a "$results"
    fi
    return 0
}

work="$build/bench/registration"
rm -rf "$work"
run "$build/bench/win/registration_bench.exe" "${quick[@]}" "$(winpath "$font")" "$(winpath "$work")"
rm -rf "$work"

# Start-up of Glyphard.exe against a bare dialog program: the program folder holds the program,
# the library it imports and the sample library, installed through the program's own routines;
# a second one a generated library of 100,000 fonts (a tenth in quick mode), a third none.
work="$build/bench/startup"
rm -rf "$work" && mkdir -p "$work/sample" "$work/large" "$work/empty"
for folder in sample large empty; do
    cp "$root/out/x64/Glyphard.exe" "$root/out/x64/GlyphardDll.dll" "$work/$folder/"
done
large_fonts=100000
if [ ${#quick[@]} -gt 0 ]; then large_fonts=10000; fi
run "$build/sample-library/ghsample.exe" "$(winpath "$work/sample")" "$(winpath "$build/sample-library/package")"
run "$build/tools/large-library/ghlarge.exe" "$(winpath "$work/large")" "$large_fonts"
run "$build/bench/win/startup_bench.exe" "${quick[@]}" "$(winpath "$work/sample")" \
    "$(winpath "$build/bench/win/bare_dialog.exe")" "$(winpath "$work/large")" "$large_fonts" "$(winpath "$work/empty")"
rm -rf "$work"

# The font browser's list fill, search and start-up pass, on the same display.
work="$build/bench/browser"
rm -rf "$work"
run "$build/bench/win/browser_bench.exe" "${quick[@]}" "$(winpath "$font")" "$(winpath "$work")"
rm -rf "$work"

# Against pugixml built for Windows: the deferred save of a generated library (ghlarge, as for the
# start-up benchmark) and the host's XML load, on the Windows build.
if [ ${#pugixml_benches[@]} -gt 0 ]; then
    work="$build/bench/save"
    rm -rf "$work" && mkdir -p "$work"
    run "$build/tools/large-library/ghlarge.exe" "$(winpath "$work")" "$large_fonts"
    run "$build/bench/win/library_save_bench.exe" "${quick[@]}" "$(winpath "$work")"
    rm -rf "$work"
    run "$build/bench/win/xml_load_bench.exe" "${quick[@]}"
else
    echo "bench: SKIPPED library_save_100k and xml_load_windows: pugixml's source is missing" \
        "(scripts/setup.sh could not fetch it)" | tee -a "$results"
fi

# Every line each benchmark must print, whether or not an earlier one failed.
expected=(RATIO:registration RATIO:startup_to_ready RATIO:startup_to_window LATENCY:first_signin_dialog
    RATIO:startup_to_ready_100k LATENCY:startup_100k_tree LATENCY:startup_100k_longest_answer MEMORY:per_font
    RATIO:list_fill RATIO:list_fill_100k RATIO:search RATIO:search_100k RATIO:startup_pass RATIO:startup_pass_20k
    LATENCY:pass_message)
if [ ${#pugixml_benches[@]} -gt 0 ]; then expected+=(RATIO:library_save_100k RATIO:xml_load_windows); fi
# Only the whole run's lines are checked: a run narrowed by Google Benchmark's arguments
# (--benchmark_filter) prints what it was asked for.
if [ $# -eq 0 ]; then
    expected+=(RATIO:xml_load RATIO:xml_tree_build RATIO:xml_write RATIO:codec_decode RATIO:codec_encode MEMORY:xml_memory)
fi
missing=()
for line in "${expected[@]}"; do
    if ! grep -qE "^${line%%:*} ${line#*:} " "$results"; then missing+=("${line%%:*} ${line#*:}"); fi
done

echo
grep -E '^(RATIO|LATENCY|MEMORY) |^bench: SKIPPED' "$results" | awk '!seen[$0]++'
status=0
for failure in "${failures[@]}"; do echo "bench: FAILED $failure"; status=1; done
for line in "${missing[@]}"; do echo "bench: MISSING $line"; status=1; done
exit $status
