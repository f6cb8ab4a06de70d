#!/usr/bin/env python3
"""Makes the sample package folder of the quick-start run from Debian's free fonts.

The folder is what a font publisher ships: "Package.pck" in the stored-document form (code
page 949, encoded with the program's symbol table, read from common/codec/SymbolCodec.cpp so
there is one table), "Fonts.zip", "license.txt" and the pictures. scripts/run.sh installs it
into a fresh Wine prefix with ghsample, through the program's own installation routines.

Usage: make_sample_package.py OUTPUT-DIR TYPEFACE-DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

import palette as P  # noqa: E402
from png_to_bmp import write_bmp  # noqa: E402
from svgkit import rect, svg, text  # noqa: E402

NANUM = "/usr/share/fonts/truetype/nanum"
UNFONTS = "/usr/share/fonts/truetype/unfonts-core"

PACKAGE = {
    "name": "Glyphard 샘플 글꼴",
    "code": "GH-SAMPLE-01",
    "company": "Debian 자유 글꼴",
    "fonts": [  # file, face, folder
        ("NanumMyeongjo.ttf", "나눔명조", NANUM),
        ("NanumMyeongjoBold.ttf", "나눔명조 Bold", NANUM),
        ("NanumSquareRoundR.ttf", "나눔스퀘어라운드 Regular", NANUM),
        ("UnPilgi.ttf", "은 필기", UNFONTS),
        ("UnGungseo.ttf", "은 궁서", UNFONTS),
    ],
}

LICENCE = """Glyphard 샘플 글꼴 사용권 안내

이 패키지는 Glyphard를 처음 실행할 때 보여 주는
견본 패키지입니다. 패키지에 든 글꼴은 Debian이
배포하는 자유 글꼴이며, 각 글꼴의 사용권을 따릅니다.

1. 나눔명조, 나눔명조 Bold, 나눔스퀘어라운드 Regular
   NAVER가 만든 나눔글꼴로, SIL Open Font License 1.1에
   따라 배포됩니다. 글꼴을 자유롭게 쓰고 고치고 다시
   배포할 수 있으며, 글꼴만 따로 판매할 수는 없습니다.

2. 은 필기, 은 궁서
   은글꼴 프로젝트의 글꼴로, GNU General Public
   License 2(글꼴 예외 조항 포함)에 따라 배포됩니다.
   이 글꼴로 만든 문서는 사용권의 제한을 받지 않습니다.

설치를 계속하려면 "동의"를 누르세요.
"""

FONTS_CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>{typeface}</dir>
  <dir>{nanum}</dir>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""


def symbol_table():
    source = open(os.path.join(ROOT, "common", "codec", "SymbolCodec.cpp"), encoding="utf-8").read()
    table = re.search(r'kSymbolTable\[65\]\s*=\s*"([^"]{64})"', source).group(1)
    return table


def encode(data, table):
    out = []
    for at in range(0, len(data), 3):
        group = data[at:at + 3]
        x, y, z = (list(group) + [0, 0])[:3]
        symbols = [table[x >> 2], table[((x & 3) << 4) | (y >> 4)], table[((y & 15) << 2) | (z >> 6)], table[z & 63]]
        if len(group) == 1:
            symbols[2:] = ["_", "_"]
        elif len(group) == 2:
            symbols[3] = "_"
        out += symbols
    return "".join(out).encode("ascii") + b"\0"


def package_file():
    fonts = "".join(
        f"<FontFile><FILENAME>{escape(file)}</FILENAME><FONTNAME>{escape(face)}</FONTNAME><Version>1.0</Version>"
        f"<filesize>{os.path.getsize(os.path.join(folder, file))}</filesize><BuyDate>2026-12-15</BuyDate>"
        f"<Kind>TTF</Kind><FILEPATH></FILEPATH></FontFile>"
        for file, face, folder in PACKAGE["fonts"])
    return (f"<Package><PackageName>{escape(PACKAGE['name'])}</PackageName>"
            f"<PackageCode>{PACKAGE['code']}</PackageCode><Company>{escape(PACKAGE['company'])}</Company>"
            f"<ImageFile>sample.bmp</ImageFile><ImageFile2>sample_366.bmp</ImageFile2>"
            f"<InstallDate>2026-12-15</InstallDate><InstallURL></InstallURL><UNInstallURL></UNInstallURL>"
            f"<SampleText>다람쥐 헌 쳇바퀴에 타고파</SampleText><FontList>{fonts}</FontList></Package>")


def picture(width, height):
    """The package's picture: its name and a line of sample text in two of its faces."""
    body = [rect(0, 0, width, height, P.ACCENT_TINT, radius=0),
            text(22, 36, "다람쥐 헌 쳇바퀴", 28, P.INK, "normal").replace(f'font-family="{P.FONT}"',
                                                                        'font-family="NanumMyeongjo"'),
            text(22, 74, "Aa 가나다 123", 22, P.ACCENT, "bold").replace(f'font-family="{P.FONT}"',
                                                                      'font-family="NanumMyeongjo"'),
            text(width - 20, height - 16, PACKAGE["name"], 12, P.TEXT_SECONDARY, anchor="end")]
    return svg(width, height, body)


def render_bmp(svg_text, target, work, env):
    svg_path = os.path.join(work, "picture.svg")
    png_path = os.path.join(work, "picture.png")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True, env=env)
    write_bmp(png_path, target, with_alpha=False)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    out, typeface = (os.path.abspath(a) for a in argv[1:])
    for file, _, folder in PACKAGE["fonts"]:
        if not os.path.exists(os.path.join(folder, file)):
            sys.exit(f"make_sample_package: {file} not found (scripts/setup.sh installs the font packages)")
    tmp = out + ".new"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    with tempfile.TemporaryDirectory() as work:
        conf = os.path.join(work, "fonts.conf")
        with open(conf, "w", encoding="utf-8") as f:
            f.write(FONTS_CONF.format(typeface=typeface, nanum=NANUM, cache=os.path.join(work, "cache")))
        env = dict(os.environ, FONTCONFIG_FILE=conf)
        render_bmp(picture(376, 108), os.path.join(tmp, "sample_366.bmp"), work, env)
        render_bmp(picture(376, 108), os.path.join(tmp, "sample.bmp"), work, env)

    with open(os.path.join(tmp, "Package.pck"), "wb") as f:
        f.write(encode(package_file().encode("cp949"), symbol_table()))
    with zipfile.ZipFile(os.path.join(tmp, "Fonts.zip"), "w", zipfile.ZIP_DEFLATED) as archive:
        for file, _, folder in PACKAGE["fonts"]:
            archive.write(os.path.join(folder, file), f"fonts/{file}")
    with open(os.path.join(tmp, "license.txt"), "wb") as f:
        f.write(LICENCE.replace("\n", "\r\n").encode("utf-8"))

    shutil.rmtree(out, ignore_errors=True)
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
