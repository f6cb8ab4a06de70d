#!/usr/bin/env bash
# The signed release as a user meets it: the x64 installer of out/release (scripts/release.sh)
# runs silently in a Wine prefix made afresh, on a display of its own, with the local service
# offering the same release. Then the installed program starts, a package file opens through the
# association, the update checks ask nothing, and the uninstaller (with the program running)
# removes what was installed and keeps the library, or removes it too when asked.
# Usage: tests/release/release_test.sh   (after scripts/test.sh built win64 and the host tools)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
. "$root/scripts/lib/display.sh"
. "$root/cmake/wine-env.sh"

release="$root/out/release"
version=$(sed -n 's/^project(Glyphard VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup="$release/Glyphard-$version-x64-setup.exe"
work="$root/build/release-test"
prefix="$work/wineprefix"
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
not() { ! "$@"; }
check() {  # check DESCRIPTION COMMAND...
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# Waits up to $2 seconds (default 60) for the shell condition $1.
wait_until() {
    local deadline=$(($(date +%s) + ${2:-60}))
    until eval "$1"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

for needed in "$setup" "$release/service-x64/update/channels/all.xml" "$root/out/host/ghdoc" \
              "$root/out/host/glyphard-service" "$root/out/service-data/accounts.txt"; do
    [ -e "$needed" ] || { echo "release_test: $needed is missing (run scripts/release.sh and build the host tools)" >&2; exit 1; }
done
cmake --build --preset win64 -j2 --target release_probe sample-package >/dev/null || exit 1
probe="$root/build/win64/tests/release/release_probe.exe"
package="$root/build/win64/sample-library/package"

# --- Signatures: every shipped program of both architectures and both installers.
altered="$work/altered.exe"
mkdir -p "$work" && : >"$work/wine.log"
verify() { osslsigncode verify -CAfile "$release/signing-certificate.pem" -in "$1" >/dev/null 2>&1; }
for file in "$release"/x64/*.exe "$release"/x64/*.dll "$release"/x86/*.exe "$release"/x86/*.dll \
            "$release"/Glyphard-"$version"-*-setup.exe; do
    [ -e "$file" ] && check "signed: ${file#"$release"/}" verify "$file"
done
cp "$release/x64/Glyphard.exe" "$altered" && printf '\x01' | dd of="$altered" bs=1 seek=1024 conv=notrunc 2>/dev/null
check "an altered program fails the check" not verify "$altered"

# The release pins its own publisher: without it its updater refuses every update.
thumbprint=$(openssl x509 -in "$release/signing-certificate.pem" -outform DER | sha256sum | cut -d' ' -f1)
pins() { python3 -c 'import sys; sys.exit(sys.argv[2].encode("utf-16-le") not in open(sys.argv[1], "rb").read())' "$1" "$thumbprint"; }
for arch in x64 x86; do
    for program in Glyphard.exe GlyphardUpdater.exe; do
        [ -e "$release/$arch/$program" ] && check "$arch/$program pins the signing certificate" pins "$release/$arch/$program"
    done
done
# The sizes the service announces are those of the signed files it serves.
sizes() {
    python3 - "$1" <<'PY'
import os, re, sys
update = sys.argv[1]
text = open(os.path.join(update, "channels", "all.xml")).read()
folder = os.path.join(update, re.search("<UPDATEDATE>(.*?)</UPDATEDATE>", text)[1] + "_" + re.search("<VERSION>(.*?)</VERSION>", text)[1])
files = re.findall("<FILENAME>(.*?)</FILENAME><FILESIZE>(.*?)</FILESIZE>", text)
ok = all(os.path.getsize(os.path.join(folder, name)) == int(size) for name, size in files)
ok = ok and int(re.search("<TRANSFERSIZE>(.*?)</TRANSFERSIZE>", text)[1]) == sum(int(size) for _, size in files)
sys.exit(0 if ok and files else 1)
PY
}
for arch in x64 x86; do
    [ -d "$release/service-$arch" ] && check "$arch release sizes are those of the signed files" sizes "$release/service-$arch/update"
done

# --- A private display, a fresh prefix, and the service offering the release.
gh_start_display || exit 1
gh_wine_env "$prefix"
service_pid=""
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null
    "$GH_WINESERVER" -k 2>/dev/null
    gh_stop_display
}
trap cleanup EXIT
gh_wine_prefix_setup "$prefix" || exit 1
gh_wine_session_keep "$prefix"

data="$work/service-data"
rm -rf "$data" && cp -r "$root/out/service-data" "$data" && cp -r "$release/service-x64/update/." "$data/update/"
service_log="$work/service.log"
"$root/out/host/glyphard-service" --port 0 --data "$data" >"$service_log" 2>&1 &
service_pid=$!
wait_until 'head -n 1 "$service_log" | grep -q ^listening' 10 || { echo "release_test: the service did not start" >&2; exit 1; }
url=$(head -n 1 "$service_log" | sed 's/^listening //')

wine() { "$GH_WINE" "$@" </dev/null >>"$work/wine.log" 2>&1; }
reg_has() { "$GH_WINE" reg query "$1" /v "$2" </dev/null >/dev/null 2>&1; }
reg_key() { "$GH_WINE" reg query "$1" </dev/null >/dev/null 2>&1; }
c="$prefix/drive_c"
app="$c/Program Files/Glyphard"
winapp='C:\Program Files\Glyphard'
programdata="$c/ProgramData"
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
user_run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
fonts_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glyphard'
encoded() { printf '%s' "$1" >"$work/name" && "$root/out/host/ghdoc" encode "$work/name" | tr -d '\0'; }
catalogue_base=$(encoded 'Hanvara Piece Font Folder')
catalogue_store=$(encoded 'Encoded Piece Font Folder')

# The service's addresses are the machine's settings, written by the installer.
install() { wine "$setup" /S "/GlyphardURL=$url" "/UpdateURL=$url/update2/"; }

# --- Silent installation.
install
check "installer ends with success" test $? -eq 0
for file in Glyphard.exe GlyphardDll.dll GlyphardUpdater.exe; do
    check "installed $file is the signed release file" cmp -s "$app/$file" "$release/x64/$file"
done
check "the uninstaller is signed" verify "$app/Uninstall.exe"
check "images and update folders" test -d "$app/images" -a -d "$app/update"
check "Start menu entry" test -f "$programdata/Microsoft/Windows/Start Menu/Programs/Glyphard/Glyphard.lnk"
association() { "$GH_WINE" reg query 'HKLM\Software\Classes\Glyphard.Package\shell\open\command' </dev/null 2>/dev/null; }
check "association of package files" grep -qF 'Glyphard.exe" install "%1"' <(association)
same_manifest() {
    local installed offered
    installed=$("$root/out/host/ghdoc" show "$app/GlyphardUpdater.dat") &&
        offered=$("$root/out/host/ghdoc" xml "$data/update/channels/all.xml") &&
        [ -n "$installed" ] && [ "$installed" = "$offered" ]
}
check "the installed manifest reads as the service's manifest" same_manifest
# The program folder and the library folders carry their rights before the program first starts.
for folder in "$winapp" 'C:\ProgramData\GH' 'C:\ProgramData\GH\TTE' 'C:\ProgramData\GH\download' \
              "C:\\ProgramData\\$catalogue_base" "C:\\ProgramData\\$catalogue_base\\$catalogue_store"; do
    check "made with the library folders' rights: $folder" wine "$probe" protected "$folder"
done

# --- The installed program against the service offering the same release.
settings='HKLM\Software\Hanvara\Glyphard'
reg_value() { "$GH_WINE" reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"; }
check "the installer wrote the service's address" test "$(reg_value "$settings" GlyphardURL)" = "$url"
check "the installer wrote the update address" test "$(reg_value "$settings" UpdateURL)" = "$url/update2/"
check "the installer wrote no value it was not given" not reg_has "$settings" UpdatePermission
wine reg add "$settings" /v First2 /d No /f
printf '[General]\r\nLog=1\r\n' >"$app/Config.cfg"
"$GH_WINE" "$winapp\\Glyphard.exe" </dev/null >>"$work/wine.log" 2>&1 &
check "the installed program shows its window" wine "$probe" window __H_Glyphard__ Glyphard
check "the update check read both manifests" wait_until 'grep -aq "Glyphard_Update\] local : 1, server : 1" "$app/GHlog.txt"'
check "the update check asks nothing for the same release" wine "$probe" asks-nothing
wine "$winapp\\GlyphardUpdater.exe"
check "the updater downloads nothing for the same release" not grep -q "/update2/[0-9]*_" "$service_log"

# --- A package file opened through its association.
mkdir -p "$c/Packages" && cp -r "$package" "$c/Packages/Sample"
wine start /unix "$c/Packages/Sample/Package.pck"
check "the package file opens the installation dialog" wine "$probe" window '*' '패키지 설치'
wine "$probe" close '*' '패키지 설치' gone '*' '패키지 설치'

# --- The library and what an update and the settings left, as after some use.
plant() { mkdir -p "$(dirname "$1")" && printf 'kept' >"$1"; }
plant "$app/Package.dat"; plant "$app/demo.info"; plant "$app/images/package_T1.bmp"
plant "$app/ext/Scriblet/Scriblet.exe"; plant "$app/update/GlyphardUpdater.dat"
plant "$app/Extra.txt"; mkdir -p "$app/docs" && plant "$app/docs/Guide.txt"
plant "$programdata/GH/registered.ttf"; plant "$programdata/GH/TTE/stored.ttf"
plant "$programdata/$catalogue_base/0123abcd"
plant "$c/Other/Other.ttf"; plant "$c/Program Files/Outside.txt"
wine reg add "$run_key" /v Glyphard /d "$winapp\\Glyphard.exe" /f
wine reg add "$user_run_key" /v Glyphard /d "$winapp\\Glyphard.exe" /f
wine reg add "$fonts_key" /v "Registered (TrueType)" /d 'C:\ProgramData\GH\registered.ttf' /f
wine reg add "$fonts_key" /v "Catalogue (TrueType)" /d "C:\\ProgramData\\$catalogue_base\\0123abcd" /f
wine reg add "$fonts_key" /v "Other (TrueType)" /d 'C:\Other\Other.ttf' /f
# The start-with-Windows task as the settings register it (Wine keeps tasks as files).
printf '%s\n' '<?xml version="1.0"?>' \
    '<Task version="1.2" xmlns="http://schemas.microsoft.com/windows/2004/02/mit/task">' \
    '<Triggers><LogonTrigger><Enabled>true</Enabled></LogonTrigger></Triggers>' \
    '<Principals><Principal id="HanvaGlyphard"><LogonType>InteractiveToken</LogonType><RunLevel>HighestAvailable</RunLevel></Principal></Principals>' \
    "<Actions Context=\"HanvaGlyphard\"><Exec><Command>$winapp\\Glyphard.exe</Command></Exec></Actions></Task>" >"$c/task.xml"
wine schtasks /create /tn HanvaGlyphard /xml 'C:\task.xml' /f
task_exists() { test -e "$c/windows/system32/tasks/HanvaGlyphard"; }
task_made=$(task_exists && echo yes)
# The installed manifest after an update: two more files, and names the updater refuses.
manifest="$work/updated.xml"
sed 's#<FILELIST>#<FILELIST><FILE><FILENAME>Extra.txt_0001</FILENAME></FILE><FILE><FILENAME>docs_Guide.txt_0001</FILENAME></FILE><FILE><FILENAME>Package.dat_0001</FILENAME></FILE><FILE><FILENAME>.._Outside.txt_0001</FILENAME></FILE>#' \
    "$data/update/channels/all.xml" >"$manifest"
"$root/out/host/ghdoc" encode "$manifest" >"$app/GlyphardUpdater.dat"

uninstall() {  # the uninstaller copies itself away and ends last by deleting Uninstall.exe
    wine "$winapp\\Uninstall.exe" /S "$@"
    wait_until '! test -e "$app/Uninstall.exe"' 120
}

# --- Uninstalling with the program running keeps the library. A standard program took the
# programs' names first: it holds nothing back, and the program is closed all the same.
rm -f "$c/squatting"
"$GH_WINE" "$probe" squat 300 'C:\squatting' </dev/null >>"$work/wine.log" 2>&1 &
squatter=$!
check "a program took the names" wait_until 'test -e "$c/squatting"' 60
check "the uninstaller ends" uninstall
check "the program was closed" wine "$probe" gone __H_Glyphard__ Glyphard
kill "$squatter" 2>/dev/null; wait "$squatter" 2>/dev/null
for gone in Glyphard.exe GlyphardDll.dll GlyphardUpdater.exe GlyphardUpdater.dat GHlog.txt update ext Extra.txt docs; do
    check "removed: $gone" test ! -e "$app/$gone"
done
check "removed: Start menu entry" test ! -e "$programdata/Microsoft/Windows/Start Menu/Programs/Glyphard"
check "removed: association" not reg_key 'HKLM\Software\Classes\Glyphard.Package'
check "removed: Run value (machine)" not reg_has "$run_key" "Glyphard"
check "removed: Run value (user)" not reg_has "$user_run_key" "Glyphard"
check "removed: uninstall entry" not reg_key "$uninstall_key"
if [ "$task_made" = yes ]; then
    check "removed: task HanvaGlyphard" not task_exists
else
    echo "skip: this Wine makes no scheduled task"
fi
for kept in "$app/Package.dat" "$app/demo.info" "$app/images/package_T1.bmp" "$app/Config.cfg" \
            "$programdata/GH/registered.ttf" "$programdata/GH/TTE/stored.ttf" "$programdata/$catalogue_base/0123abcd" \
            "$c/Other/Other.ttf" "$c/Program Files/Outside.txt"; do
    check "kept: ${kept#"$c"/}" test -e "$kept"
done
check "kept: the library's Fonts values" reg_has "$fonts_key" "Registered (TrueType)"

# --- Reinstalled and uninstalled with the library: only the program's own data goes.
# An updater copy an earlier installation left pending would replace the new updater.
plant "$app/update/GlyphardUpdater.exe.zip"
install
check "reinstalled" test -f "$app/Uninstall.exe"
check "reinstalling drops a pending updater copy" test ! -e "$app/update/GlyphardUpdater.exe.zip"
# Links planted in the library lead elsewhere: the library's removal deletes nothing there.
mkdir -p "$c/Theirs" && printf 'theirs' >"$c/Theirs/theirs.ttf"
ln -s "$c/Theirs" "$programdata/GH/fonts"
ln -s "$c/Theirs" "$programdata/$catalogue_base/linked"
check "the uninstaller with /REMOVELIBRARY ends" uninstall /REMOVELIBRARY
check "removed: Program Files/Glyphard" test ! -e "$app"
# Wine cannot remove a symbolic link as a link (it opens its target): the link stays, alone.
check "removed: ProgramData/GH but the link" test "$(ls -A "$programdata/GH")" = fonts
check "removed: the catalogue folders but the link" test "$(ls -A "$programdata/$catalogue_base")" = linked
check "kept: what the links lead to" test "$(ls -A "$c/Theirs")" = theirs.ttf
rm -f "$programdata/GH/fonts" "$programdata/$catalogue_base/linked"
check "removed: Fonts value of a registered copy" not reg_has "$fonts_key" "Registered (TrueType)"
check "removed: Fonts value of a catalogue copy" not reg_has "$fonts_key" "Catalogue (TrueType)"
check "kept: another font's Fonts value" reg_has "$fonts_key" "Other (TrueType)"
check "kept: another font's file" test -e "$c/Other/Other.ttf"
check "removed: the program's settings" not reg_key "$settings"

# --- A folder chosen with /D=: a new one is made with the library folders' rights; a link, or a
# folder holding other files, is refused, and nothing is installed in it or through it.
# (Wine quotes an argument with a space, which NSIS would not take for /D=.)
mkdir -p "$c/Chosen target" "$c/Tools" && printf 'theirs' >"$c/Chosen target/theirs.txt" && printf 'MZ' >"$c/Tools/Tool.exe"
ln -s "$c/Chosen target" "$c/ChosenLink"
wine "$setup" /S '/D=C:\ChosenLink'
check "a link chosen for the programs is refused" test $? -ne 0
check "... and receives nothing" test "$(ls -A "$c/Chosen target")" = theirs.txt
wine "$setup" /S '/D=C:\Tools'
check "a folder holding other files is refused" test $? -ne 0
check "... and keeps only its own files" test "$(ls -A "$c/Tools")" = Tool.exe
check "nothing refused was installed in the default folder instead" test ! -e "$app/Glyphard.exe"
wine "$setup" /S '/D=C:\Chosen\Glyphard'
check "a new folder chosen for the programs takes them" test -f "$c/Chosen/Glyphard/Glyphard.exe"
check "... with the library folders' rights" wine "$probe" protected 'C:\Chosen\Glyphard'
wine 'C:\Chosen\Glyphard\Uninstall.exe' /S /REMOVELIBRARY
check "... and its uninstaller ends" wait_until '! test -e "$c/Chosen/Glyphard/Uninstall.exe"' 120
rm -f "$c/ChosenLink"

if [ "$failures" -ne 0 ]; then
    echo "release_test: $failures checks failed (Wine output in $work/wine.log, service log in $service_log)"
    exit 1
fi
echo "release_test: passed"
