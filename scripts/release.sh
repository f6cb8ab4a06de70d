#!/usr/bin/env bash
# Builds a signed release: the three programs for x64 and x86 with the signing certificate's
# thumbprint pinned, every program and both installers signed, and what the service serves for
# the release. Usage: scripts/release.sh [--arch x64|x86]... (both by default)
#
#   GH_SIGN_CERT, GH_SIGN_KEY   the PEM certificate (chain) and key to sign with; without them a
#                               throw-away pair is made for this run and its key deleted after
#   GH_SIGN_PASS_FILE           the key's pass phrase, if it has one
#   GH_SIGN_TIMESTAMP_URL       a time-stamping service (recommended for a real release)
#   GH_RELEASE_DATE             the release tag UPDATEDATE (default: the date of the last commit)
#
# Writes out/release/: Glyphard-VERSION-ARCH-setup.exe, ARCH/ (the signed programs and the
# installed manifest), service-ARCH/update/ (the release folder UPDATEDATE_VERSION and the
# update manifest channels/all.xml for the service) and signing-certificate.pem (public).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

archs=()
while [ $# -gt 0 ]; do
    case "$1" in
        --arch) archs+=("$2"); shift 2 ;;
        *) echo "usage: scripts/release.sh [--arch x64|x86]..." >&2; exit 2 ;;
    esac
done
[ ${#archs[@]} -gt 0 ] || archs=(x64 x86)
for arch in "${archs[@]}"; do
    case "$arch" in x64|x86) ;; *) echo "release: unknown architecture $arch" >&2; exit 2 ;; esac
done

"$root/scripts/setup.sh"

version=$(sed -n 's/^project(Glyphard VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
date=${GH_RELEASE_DATE:-$(git log -1 --format=%cd --date=format:%Y%m%d 2>/dev/null || date -u +%Y%m%d)}
out="$root/out/release"
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/gh-release.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -n "${GH_SIGN_CERT:-}" ] && [ -n "${GH_SIGN_KEY:-}" ]; then
    echo "release: signing with $GH_SIGN_CERT"
else
    echo "release: GH_SIGN_CERT and GH_SIGN_KEY are not set: signing with a throw-away certificate made now" \
         "(its key is deleted after this run; such a release cannot be updated later)"
    GH_SIGN_KEY="$work/throwaway.key"
    GH_SIGN_CERT="$work/throwaway.pem"
    unset GH_SIGN_PASS_FILE
    openssl req -x509 -newkey rsa:3072 -nodes -keyout "$GH_SIGN_KEY" -out "$GH_SIGN_CERT" -days 365 \
        -subj "/CN=Glyphard Throw-away Publisher/O=Hanvara" \
        -addext extendedKeyUsage=codeSigning -addext keyUsage=digitalSignature 2>/dev/null
fi
export GH_SIGN_CERT GH_SIGN_KEY
openssl x509 -in "$GH_SIGN_CERT" -out "$out/signing-certificate.pem"
# The programs accept downloaded programs of this publisher only (the leaf certificate's digest).
thumbprint=$(openssl x509 -in "$GH_SIGN_CERT" -outform DER | sha256sum | cut -d' ' -f1)
sign="$root/installer/sign.sh"

echo "== release $version ($date), publisher $thumbprint"
cmake --preset host >/dev/null
cmake --build --preset host -j"$(nproc)" --target ghdoc >/dev/null
ghdoc="$root/out/host/ghdoc"
# The catalogue fonts' folder is named by the program's name code (an ASCII name encodes the same
# in every code page).
printf 'Hanvara Piece Font Folder' >"$work/catalogue-name"
catalogue_base=$("$ghdoc" encode "$work/catalogue-name" | tr -d '\0')

for arch in "${archs[@]}"; do
    echo "== build $arch"
    build="$root/build/release-$arch"
    toolchain=mingw64
    [ "$arch" = x86 ] && toolchain=mingw32
    cmake -S "$root" -B "$build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DGH_BUILD_TESTS=OFF -DGH_TRUSTED_PUBLISHER="$thumbprint" \
        -DGH_RELEASE_OUT_DIR="$build/out" >/dev/null
    cmake --build "$build" -j"$(nproc)" --target Glyphard GlyphardDll GlyphardUpdater installed-files close-programs library-folders

    stage="$out/$arch"
    rm -rf "$stage"
    mkdir -p "$stage"
    for program in Glyphard.exe GlyphardDll.dll GlyphardUpdater.exe installed-files.exe close-programs.exe library-folders.exe; do
        cp "$build/out/$program" "$stage/$program"
        "$sign" "$stage/$program"
    done
    cp "$build/Glyphard/Glyphard.ico" "$stage/Glyphard.ico"

    # The release as the service offers it: sizes measured on the signed files.
    service="$out/service-$arch/update"
    release="$service/${date}_$version"
    rm -rf "$out/service-$arch"
    mkdir -p "$release" "$service/channels"
    entries=""
    total=0
    count=0
    for pair in Glyphard.exe:Glyphard.exe_0001 GlyphardDll.dll:GlyphardDll.dll_0001 \
                GlyphardUpdater.exe:GlyphardUpdater.exe.zip; do
        program=${pair%%:*}
        name=${pair#*:}
        cp "$stage/$program" "$release/$name"
        size=$(stat -c %s "$release/$name")
        entries="$entries<FILE><FILENAME>$name</FILENAME><FILESIZE>$size</FILESIZE></FILE>"
        total=$((total + size))
        count=$((count + 1))
    done
    printf '<UPDATE><UPDATEDATE>%s</UPDATEDATE><VERSION>%s</VERSION><COMMENT>Glyphard %s</COMMENT><FILECOUNT>%s</FILECOUNT><TRANSFERSIZE>%s</TRANSFERSIZE><FILELIST>%s</FILELIST></UPDATE>\n' \
        "$date" "$version" "$version" "$count" "$total" "$entries" >"$service/channels/all.xml"
    # The installed manifest is the same document in its stored form.
    "$ghdoc" encode "$service/channels/all.xml" >"$stage/GlyphardUpdater.dat"

    echo "== installer $arch"
    mkdir -p "$build/installer-art"
    python3 "$root/installer/make_installer_art.py" "$build/installer-art"
    setup="$out/Glyphard-$version-$arch-setup.exe"
    makensis -INPUTCHARSET UTF8 -V2 -DARCH="$arch" -DVERSION="$version" -DSTAGE="$stage" -DART="$build/installer-art" \
        -DOUTFILE="$setup" \
        -DSIGN="$sign" -DCATALOGUE_BASE="$catalogue_base" "$root/installer/Glyphard.nsi"

    for file in "$stage"/*.exe "$stage"/*.dll "$setup"; do
        if ! osslsigncode verify -CAfile "$out/signing-certificate.pem" -in "$file" >/dev/null 2>&1; then
            echo "release: the signature of $file does not verify" >&2
            exit 1
        fi
    done
    echo "release: $setup"
done
