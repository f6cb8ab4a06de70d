#!/usr/bin/env python3
"""Builds the local service's sample data folder from Debian's free fonts.

The sample account "demo" (password "glyphard") holds a catalogue of a few groups and
packages; "notice" is the same account with the service's notice, "empty" (same password) one
whose catalogue has a group and a package but no font. Package archives and single font files are served from files/, the update and
companion manifests from update/ and scribpad_update/. Nothing here is committed: the build
makes it under out/service-data.
"""
import argparse
import hashlib
import os
import shutil
import sys
import zipfile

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


def manifest_xml(files):
    date, version = RELEASE
    entries = "".join(f"<FILE><FILENAME>{escape(name)}</FILENAME><FILESIZE>{size}</FILESIZE></FILE>"
                      for name, size in files)
    total = sum(size for _, size in files)
    return (f"<UPDATE><UPDATEDATE>{date}</UPDATEDATE><VERSION>{version}</VERSION>"
            f"<COMMENT>Glyphard {version}</COMMENT><FILECOUNT>{len(files)}</FILECOUNT>"
            f"<TRANSFERSIZE>{total}</TRANSFERSIZE><FILELIST>{entries}</FILELIST></UPDATE>\n")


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

    date, version = RELEASE
    release = os.path.join(tmp, "update", f"{date}_{version}")
    os.makedirs(release)
    with open(os.path.join(release, "README.txt_0001"), "w") as readme:
        readme.write("Glyphard sample release\n")
    write_cp949(os.path.join(tmp, "update", "manifest.xml"), manifest_xml([("README.txt_0001", 24)]))

    companion = os.path.join(tmp, "scribpad_update", f"{date}_{version}")
    os.makedirs(companion)
    shutil.copyfile(find_font("DejaVuSans.ttf"), os.path.join(companion, "DejaVuSans.ttf.new"))
    write_cp949(os.path.join(companion, "Scribpad.xml.new"),
                "<hanva><GROUPLIST><GROUP><GroupName>Scriblet</GroupName><PACKAGE><PACKAGENAME>Scriblet</PACKAGENAME>"
                "<FONTLIST><FONTFILE><FILENAME>DejaVuSans.ttf</FILENAME><FONTNAME>DejaVu Sans</FONTNAME>"
                "</FONTFILE></FONTLIST></PACKAGE></GROUP></GROUPLIST></hanva>\n")
    write_cp949(os.path.join(tmp, "scribpad_update", "manifest.xml"),
                manifest_xml([("DejaVuSans.ttf.new", os.path.getsize(find_font("DejaVuSans.ttf"))),
                              ("Scribpad.xml.new", 300)]))

    shutil.rmtree(out, ignore_errors=True)
    os.replace(tmp, out)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True)
    build(parser.parse_args().out)
