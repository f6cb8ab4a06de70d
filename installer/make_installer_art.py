#!/usr/bin/env python3
"""The installer's pictures, from the skin's palette and the program icon: the header of every
page (150 x 57) and the side picture of the finish page (164 x 314), as Windows bitmaps.

Usage: make_installer_art.py OUTPUT-DIR
"""
import base64
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(os.path.dirname(HERE), "tools", "art")
sys.path.insert(0, ART)

import palette as P  # noqa: E402
from png_to_bmp import write_bmp  # noqa: E402
from svgkit import rect, svg  # noqa: E402


def icon(x, y, size):
    with open(os.path.join(ART, "glyphard-icon.svg"), "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    return f'<image x="{x}" y="{y}" width="{size}" height="{size}" href="data:image/svg+xml;base64,{data}"/>'


def header():
    # White like the header strip it sits in, the icon at its right end.
    return svg(150, 57, [rect(0, 0, 150, 57, P.SURFACE, radius=0), icon(150 - 44 - 8, 7, 44)])


def side():
    body = [rect(0, 0, 164, 314, P.ACCENT, radius=0), icon(34, 86, 96)]
    return svg(164, 314, body)


def render(svg_text, target, work):
    svg_path = os.path.join(work, "picture.svg")
    png_path = os.path.join(work, "picture.png")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)
    write_bmp(png_path, target, with_alpha=False)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with tempfile.TemporaryDirectory() as work:
        render(header(), os.path.join(argv[1], "header.bmp"), work)
        render(side(), os.path.join(argv[1], "side.bmp"), work)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
