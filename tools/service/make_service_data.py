#!/usr/bin/env python3
"""Builds the local service's sample data folder from Debian's free fonts.

The sample account "demo" (password "glyphard") holds a catalogue of a few groups and
packages; "notice" is the same account with the service's notice, "empty" (same password) one
whose catalogue has a group and a package but no font. Package archives and single font files are served from files/, the update and
companion manifests from update/ and scribpad_update/, the web pages from pages/ (make_pages.py).
Nothing here is committed: the build makes it under out/service-data.

The program's update channels (the manifest request's "permission") are update/channels/NAME.xml,
their release folders update/DATE_VERSION/; update/timing.tsv slows some release files down (a
delay before the answer, and a rate in bytes per second) and update/publisher.txt holds the
SHA-256 thumbprint of the test certificate that signed the releases' programs.

The companion lettering program's manifests are scribpad_update/NAME.xml with their releases in
scribpad_update/DATE_VERSION/; its sample program is built from scriblet.c with MinGW-w64 and
signed by a throw-away publisher of its own, whose thumbprint is scribpad_update/publisher.txt.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import zipfile

from make_pages import build as build_pages
from make_release_files import Signer, alter, write_program
from rename_font import rename
from xml.sax.saxutils import escape

FONT_DIRS = ["/usr/share/fonts/truetype/nanum", "/usr/share/fonts/truetype/dejavu",
             "/usr/share/fonts/truetype/unfonts-core", "/usr/share/fonts/truetype/baekmuk"]

# group -> [(package name, archive, [(file, face, kind)])]
CATALOGUE = [
    ("기본 서체", [
        ("나눔스퀘어", "NanumSquare.zip", [("NanumSquareR.ttf", "나눔스퀘어", "TTF"),
                                          ("NanumSquareB.ttf", "나눔스퀘어 Bold", "TTF")]),
        ("은 돋움", "UnDotum.zip", [("UnDotum.ttf", "은 돋움", "TTF")]),
    ]),
    ("코딩 서체", [
        ("DejaVu 모노", "DejaVuMono.zip", [("DejaVuSansMono.ttf", "DejaVu Sans Mono", "TTF"),
                                           ("DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono Bold", "TTF")]),
        ("깨진 패키지", "Broken.zip", [("Missing.ttf", "Missing", "TTF")]),
    ]),
    ("낱개 폰트", [
        ("낱개", "", [("DejaVuSerif.ttf", "DejaVu Serif", "TTF"),
                      ("NanumGothicCoding.ttf", "나눔고딕코딩", "TTF"),
                      ("GlyphardProbe.ttf", "Glyphard Probe", "TTF")]),
    ]),
]

# Faces no font folder of the machine has (renamed copies), for tests that must see a font appear.
GENERATED = {"GlyphardProbe.ttf": ("DejaVuSans.ttf", "Glyphard Probe"),
             "GlyphardProbeSerif.ttf": ("DejaVuSerif.ttf", "Glyphard Probe Serif")}

RELEASE = ("20261215", "1.0.0.2")


def find_font(name):
    for folder in FONT_DIRS:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            return path
    sys.exit(f"make_service_data: font {name} not found (install the font packages with scripts/setup.sh)")


def write_cp949(path, text):
    with open(path, "wb") as out:
        out.write(text.encode("cp949"))


def catalogue_xml(files):
    lines = ["<hanva>", "<GROUPLIST>"]
    for group, packages in CATALOGUE:
        lines += ["<GROUP>", f"<GroupName>{escape(group)}</GroupName>", "<GroupFile></GroupFile>"]
        for index, (package, archive, fonts) in enumerate(packages):
            lines += ["<PACKAGE>", f"<PACKAGENAME>{escape(package)}</PACKAGENAME>",
                      f"<PACKAGEFILE>{escape(archive)}</PACKAGEFILE>",
                      f"<PACKAGECODE>P{len(lines):04d}</PACKAGECODE>", "<UserId>demo</UserId>",
                      "<COMPANY>Debian fonts</COMPANY>", "<INSTALLDATE>2026-12-15</INSTALLDATE>", "<FONTLIST>"]
            for file, face, kind in fonts:
                served = os.path.join(files, file)
                size = os.path.getsize(served) if os.path.exists(served) else 0
                lines += ["<FONTFILE>", "<ACTIVE>0</ACTIVE>", f"<FILENAME>{escape(file)}</FILENAME>",
                          f"<FONTNAME>{escape(face)}</FONTNAME>", "<VERSION>1.0</VERSION>",
                          f"<FILESIZE>{size}</FILESIZE>", "<BUYDATE>2026-12-01</BUYDATE>",
                          f"<KIND>{kind}</KIND>", "<FILEPATH></FILEPATH>", "</FONTFILE>"]
            lines += ["</FONTLIST>", "</PACKAGE>"]
        lines += ["</GROUP>"]
    lines += ["</GROUPLIST>", "</hanva>"]
    return "\n".join(lines) + "\n"


def manifest_xml(files, release=RELEASE):
    date, version = release
    entries = "".join(f"<FILE><FILENAME>{escape(name)}</FILENAME><FILESIZE>{size}</FILESIZE></FILE>"
                      for name, size in files)
    total = sum(size for _, size in files)
    return (f"<UPDATE><UPDATEDATE>{date}</UPDATEDATE><VERSION>{version}</VERSION>"
            f"<COMMENT>Glyphard {version}</COMMENT><FILECOUNT>{len(files)}</FILECOUNT>"
            f"<TRANSFERSIZE>{total}</TRANSFERSIZE><FILELIST>{entries}</FILELIST></UPDATE>\n")


TEXT = "text"
PROGRAM = "program"        # signed by the pinned test publisher, of the release's version
OLD_PROGRAM = "old"        # signed by the pinned test publisher, of version 1.0.0.0
UNSIGNED = "unsigned"      # a PE program without a signature
FOREIGN = "foreign"        # a PE program signed by a publisher nobody pins
ALTERED = "altered"        # signed by the pinned publisher, then changed
MISSING = "missing"        # listed, never served (a name the program refuses before asking)

# channel -> (UPDATEDATE, VERSION, [(FILENAME, kind, size of a text file[, FILESIZE listed instead])])
CHANNELS = {
    # The demonstration run's newer build of the program as built (its version is 1.0.0.1).
    "all": ("20261215", "1.0.0.2", [("README.txt_0001", TEXT, 24), ("Samples.dat_0001", TEXT, 1_500_000),
                                    ("GlyphardUpdater.exe.zip", PROGRAM, 0)]),
    # For an installation of 1.8.0.9: a newer build, a newer minor version, the same and an older one.
    "build": ("20261216", "1.8.0.10", [("Release.txt_0001", TEXT, 24), ("docs_Guide.txt_0001", TEXT, 31),
                                       ("GlyphardTool.exe_0001", PROGRAM, 0),
                                       ("GlyphardUpdater.exe.zip", PROGRAM, 0)]),
    "minor": ("20261217", "1.9.0.0", [("Release.txt_0001", TEXT, 24)]),
    "same": ("20261218", "1.8.0.9", [("Release.txt_0001", TEXT, 24)]),
    "older": ("20261219", "1.7.9.9", [("Release.txt_0001", TEXT, 24)]),
    # Two files of 100 and 300 bytes, each answered after a pause, so the counters can be read.
    "two": ("20261220", "1.8.0.11", [("One.bin_0001", TEXT, 100), ("Two.bin_0001", TEXT, 300)]),
    # Releases that must not install, each a good file and one that stops it.
    "unsigned": ("20261221", "1.8.0.12", [("Good.txt_0001", TEXT, 16), ("Unsigned.exe_0001", UNSIGNED, 0)]),
    "foreign": ("20261221", "1.8.0.12", [("Good.txt_0001", TEXT, 16), ("Foreign.dll_0001", FOREIGN, 0)]),
    "altered": ("20261221", "1.8.0.12", [("Good.txt_0001", TEXT, 16), ("Altered.exe_0001", ALTERED, 0)]),
    "fake": ("20261221", "1.8.0.12", [("Good.txt_0001", TEXT, 16), ("Fake.exe_0001", TEXT, 20)]),
    "hidden": ("20261221", "1.8.0.12", [("Good.txt_0001", TEXT, 16), ("Hidden.txt_0001", UNSIGNED, 0)]),
    "escape": ("20261221", "1.8.0.12", [("Good.txt_0001", TEXT, 16), (".._Escape.txt_0001", MISSING, 0)]),
    "document": ("20261221", "1.8.0.12", [("Good.txt_0001", TEXT, 16), ("Package.dat._0001", MISSING, 0)]),
    "twice": ("20261221", "1.8.0.12", [("Good.txt_0001", TEXT, 16), ("Good.txt_0001", TEXT, 16)]),
    # A file sent as 10 bytes against a FILESIZE of 100,000.
    "short": ("20261223", "1.8.0.14", [("Release.txt_0001", TEXT, 24), ("Short.bin_0001", TEXT, 10, 100_000)]),
    # Old programs signed by the pinned publisher, offered over newer installed ones.
    "downgrade": ("20261224", "1.8.0.15", [("Release.txt_0001", TEXT, 24), ("GlyphardTool.exe_0001", OLD_PROGRAM, 0)]),
    "oldupdater": ("20261225", "1.8.0.16", [("Release.txt_0001", TEXT, 24), ("GlyphardUpdater.exe.zip", OLD_PROGRAM, 0)]),
    # One large file sent slowly, for cancelling.
    "slow": ("20261222", "1.8.0.13", [("Slow.bin_0001", TEXT, 4_000_000)]),
}

# release file -> (milliseconds before the answer, bytes per second or 0 for all at once)
TIMING = {("two", "One.bin_0001"): (1500, 0), ("two", "Two.bin_0001"): (1500, 0),
          ("all", "Samples.dat_0001"): (0, 400_000), ("slow", "Slow.bin_0001"): (0, 200_000)}


def text_file(name, size):
    line = f"Glyphard release file {name}\n".encode("ascii")
    return (line * (size // len(line) + 1))[:size]


def build_update_channels(update):
    os.makedirs(os.path.join(update, "channels"))
    signer = Signer()
    try:
        timing = []
        for channel, (date, version, files) in CHANNELS.items():
            folder = os.path.join(update, f"{date}_{version}")
            os.makedirs(folder, exist_ok=True)
            listed = []
            for name, kind, size, *listed_size in files:
                path = os.path.join(folder, name)
                if kind == TEXT:
                    with open(path, "wb") as out:
                        out.write(text_file(name, size))
                elif kind == PROGRAM:
                    write_program(path, name, signer, "publisher", version)
                elif kind == OLD_PROGRAM:
                    write_program(path, name, signer, "publisher", "1.0.0.0")
                elif kind == FOREIGN:
                    write_program(path, name, signer, "foreign", version)
                elif kind == ALTERED:
                    write_program(path, name, signer, "publisher", version)
                    alter(path)
                elif kind == UNSIGNED:
                    write_program(path, name, version=version)
                served = os.path.getsize(path) if os.path.exists(path) else 0
                listed.append((name, listed_size[0] if listed_size else served))
                if (channel, name) in TIMING:
                    delay, rate = TIMING[(channel, name)]
                    timing.append(f"/update2/{date}_{version}/{name}\t{delay}\t{rate}\n")
            write_cp949(os.path.join(update, "channels", channel + ".xml"), manifest_xml(listed, (date, version)))
        with open(os.path.join(update, "timing.tsv"), "w") as out:
            out.writelines(timing)
        with open(os.path.join(update, "publisher.txt"), "w") as out:
            out.write(signer.thumbprint("publisher") + "\n")
    finally:
        signer.close()


# The companion lettering program's releases: "manifest.xml" the one served, "unsigned.xml" one
# whose program carries no signature (served behind "/test/unsignedcompanion"). The font is a
# face no machine has, so a test can see it registered.
COMPANION_RELEASES = {"manifest": ("20261215", "1.0.0.2", True), "unsigned": ("20261216", "1.0.0.3", False)}
COMPANION_FONT = ("ScribletSans.ttf", "DejaVuSans.ttf", "Glyphard Scriblet Sans")


def companion_program(path, signer=None):
    """The sample companion (tools/service/scriblet.c), built with MinGW-w64 and signed when asked."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scriblet.c")
    built = path + ".unsigned"
    compiler = shutil.which("x86_64-w64-mingw32-gcc-posix") or "x86_64-w64-mingw32-gcc"
    subprocess.run([compiler, "-municode", "-mwindows", "-Os", "-s", "-o", built, source],
                   check=True, capture_output=True)
    if signer is None:
        os.replace(built, path)
        return
    signer.sign("publisher", built, path)
    os.remove(built)


def build_companion(folder):
    font, source, face = COMPANION_FONT
    # A publisher of its own: the companion's maker signs it, not the program's release.
    signer = Signer()
    try:
        for name, (date, version, signed) in COMPANION_RELEASES.items():
            release = os.path.join(folder, f"{date}_{version}")
            os.makedirs(release)
            rename(find_font(source), os.path.join(release, font + ".new"), face)
            write_cp949(os.path.join(release, "Scribpad.xml.new"),
                        "<hanva><GROUPLIST><GROUP><GroupName>Scriblet</GroupName><PACKAGE>"
                        "<PACKAGENAME>Scriblet</PACKAGENAME><FONTLIST><FONTFILE>"
                        f"<FILENAME>{font}</FILENAME><FONTNAME>{face}</FONTNAME>"
                        "</FONTFILE></FONTLIST></PACKAGE></GROUP></GROUPLIST></hanva>\n")
            companion_program(os.path.join(release, "Scriblet.exe.new"), signer if signed else None)
            files = [(f, os.path.getsize(os.path.join(release, f)))
                     for f in (font + ".new", "Scribpad.xml.new", "Scriblet.exe.new")]
            write_cp949(os.path.join(folder, name + ".xml"), manifest_xml(files, (date, version)))
        with open(os.path.join(folder, "publisher.txt"), "w") as out:
            out.write(signer.thumbprint("publisher") + "\n")
    finally:
        signer.close()


def build(out):
    tmp = out + ".new"
    shutil.rmtree(tmp, ignore_errors=True)
    for sub in ["files", "catalogue", "update", "scribpad_update"]:
        os.makedirs(os.path.join(tmp, sub))
    files = os.path.join(tmp, "files")

    digest = hashlib.sha256("glyphard".encode("cp949")).hexdigest()
    with open(os.path.join(tmp, "accounts.txt"), "w") as accounts:
        accounts.write(f"demo {digest} 1001 N Y\n")
        accounts.write(f"notice {digest} 1002 Y N\n")
        accounts.write(f"empty {digest} 1003 N N\n")

    for group, packages in CATALOGUE:
        for package, archive, fonts in packages:
            real = [f for f in fonts if f[0] != "Missing.ttf" and f[0] not in GENERATED]
            for file, _, _ in real:
                shutil.copyfile(find_font(file), os.path.join(files, file))
            if archive and archive != "Broken.zip":
                with zipfile.ZipFile(os.path.join(files, archive), "w", zipfile.ZIP_DEFLATED) as z:
                    for file, _, _ in real:
                        z.write(find_font(file), f"{package}/{file}")
    for file, (source, face) in GENERATED.items():
        rename(find_font(source), os.path.join(files, file), face)
    # A broken archive: a real one cut in half.
    with open(os.path.join(files, "NanumSquare.zip"), "rb") as whole:
        data = whole.read()
    with open(os.path.join(files, "Broken.zip"), "wb") as broken:
        broken.write(data[: len(data) // 2])

    write_cp949(os.path.join(tmp, "catalogue", "demo.xml"), catalogue_xml(files))
    write_cp949(os.path.join(tmp, "catalogue", "notice.xml"), catalogue_xml(files))
    # An account whose catalogue has its group and package but no font in it.
    write_cp949(os.path.join(tmp, "catalogue", "empty.xml"),
                "<hanva>\n<GROUPLIST>\n<GROUP><GroupName>빈 그룹</GroupName><GroupFile></GroupFile>"
                "<PACKAGE><PACKAGENAME>빈 패키지</PACKAGENAME><PACKAGEFILE></PACKAGEFILE><FONTLIST></FONTLIST>"
                "</PACKAGE></GROUP>\n</GROUPLIST>\n</hanva>\n")

    build_update_channels(os.path.join(tmp, "update"))

    date, version = RELEASE

    build_companion(os.path.join(tmp, "scribpad_update"))
    build_pages(os.path.join(tmp, "pages"))

    shutil.rmtree(out, ignore_errors=True)
    os.replace(tmp, out)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    build(parser.parse_args().out)
