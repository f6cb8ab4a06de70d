#!/usr/bin/env bash
# Builds every configuration and runs every test: the core natively under ASan/UBSan, the
# Windows x64 programs and tests under Wine on a private X display, the x86 build (its tests
# too where this machine runs 32-bit Wine), and short fuzzing runs. Ends with CTest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"

. "$root/scripts/lib/display.sh"
. "$root/cmake/wine-env.sh"

presets=(host-asan win64 win32 fuzz)
for p in "${presets[@]}"; do
    echo "== build $p"
    cmake --preset "$p" >/dev/null
    cmake --build --preset "$p" -j"$(nproc)"
done

cleanup() {
    for p in win64 win32; do
        if [ -d "build/$p/wineprefix" ]; then
            WINEPREFIX="$root/build/$p/wineprefix" "${GH_WINESERVER:-wineserver}" -k 2>/dev/null || true
        fi
    done
    gh_stop_display
}
trap cleanup EXIT
gh_find_wine
gh_start_display

# One CTest run over every build, so the run closes with a single summary line.
mkdir -p build/all
{
    for p in "${presets[@]}"; do echo "subdirs(\"$root/build/$p\")"; done
} > build/all/CTestTestfile.cmake
ctest --test-dir build/all --output-on-failure -j2
