#!/usr/bin/env bash
# Installs what the build, the tests and the demonstration run need. Idempotent: packages
# already installed are skipped, and apt is not touched at all when nothing is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
    cmake make g++ clang libclang-rt-14-dev python3
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    wine wine64 locales
    xvfb xcompmgr x11-utils imagemagick
    librsvg2-bin fonts-nanum python3-fonttools
    googletest libbenchmark-dev libpugixml-dev
    libz-mingw-w64-dev zlib1g-dev libcpp-httplib-dev pkg-config libzip-dev
    openssl osslsigncode nsis curl
    fonts-unfonts-core fonts-baekmuk fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
if ((${#missing[@]} > 0)); then
    echo "setup: installing ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The quick start runs Wine in the Korean locale, so that Wine's own buttons and dialogs read in
# the program's language; the locale must exist on the machine. Listed in locale.gen, it stays
# when the locales package is upgraded.
if ! locale -a 2>/dev/null | grep -qix 'ko_KR\.utf-\?8'; then
    echo "setup: making the locale ko_KR.UTF-8"
    if ! grep -qx 'ko_KR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'ko_KR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    $SUDO locale-gen >/dev/null
fi

# pugixml's source: the anchor of the Windows XML benchmarks, built for MinGW by bench/win (Debian
# ships pugixml compiled for the host only). Fetched once from Debian's mirror, checked against
# its pinned digest and unpacked under the build tree; nothing of it is committed. An unreachable
# mirror only skips those benchmarks (scripts/bench.sh says so); a wrong digest fails the setup.
pugixml_version=1.13
pugixml_sha256=5c5ad5d7caeb791420408042a7d88c2c6180781bf218feca259fd9d840a888e1
pugixml_url="http://deb.debian.org/debian/pool/main/p/pugixml/pugixml_${pugixml_version}.orig.tar.gz"
pugixml_cache="$root/build/third-party"
if [ ! -f "$pugixml_cache/pugixml-$pugixml_version/src/pugixml.cpp" ]; then
    mkdir -p "$pugixml_cache"
    archive="$pugixml_cache/pugixml_${pugixml_version}.orig.tar.gz"
    if [ ! -f "$archive" ]; then
        if curl -fsSL --retry 2 --connect-timeout 20 --max-time 120 -o "$archive.part" "$pugixml_url"; then
            mv "$archive.part" "$archive"
        else
            rm -f "$archive.part"
            echo "setup: pugixml's source could not be fetched from $pugixml_url;" \
                "the benchmarks library_save_100k and xml_load_windows will be skipped"
        fi
    fi
    if [ -f "$archive" ]; then
        digest=$(sha256sum "$archive" | cut -d' ' -f1)
        if [ "$digest" != "$pugixml_sha256" ]; then
            rm -f "$archive"
            echo "setup: FAILED: $pugixml_url has SHA-256 $digest, expected $pugixml_sha256 (removed)" >&2
            exit 1
        fi
        unpacked=$(mktemp -d "$pugixml_cache/unpack.XXXXXX")
        tar -xzf "$archive" -C "$unpacked" "pugixml-$pugixml_version/src" "pugixml-$pugixml_version/LICENSE.md"
        rm -rf "$pugixml_cache/pugixml-$pugixml_version"
        mv "$unpacked/pugixml-$pugixml_version" "$pugixml_cache/"
        rm -rf "$unpacked"
    fi
fi
