#!/usr/bin/env bash
# Installs what the build, the tests and the demonstration run need. Idempotent: packages
# already installed are skipped, and apt is not touched at all when nothing is missing.
set -euo pipefail

packages=(
    cmake make g++ clang libclang-rt-14-dev python3
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    wine wine64
    xvfb xcompmgr x11-utils imagemagick
    librsvg2-bin fonts-nanum python3-fonttools
    googletest libbenchmark-dev libpugixml-dev
    libz-mingw-w64-dev zlib1g-dev libcpp-httplib-dev pkg-config libzip-dev
    openssl osslsigncode nsis
    fonts-unfonts-core fonts-baekmuk fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "setup: installing ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
