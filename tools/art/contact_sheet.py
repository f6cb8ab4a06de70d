#!/usr/bin/env python3
"""Renders every skin picture into one contact sheet, so the whole skin is reviewed at a glance.

Windows and full-size pictures come first (at half size when they are large), then every button,
icon and state picture at its real size, each labelled with its resource name, number and size.
Usage: contact_sheet.py ART-DIR FONT-FILE OUTPUT.png [RESOURCE.h ...]
"""
import os
import re
import subprocess
import sys
import tempfile


def resource_numbers(headers):
    numbers = {}
    for header in headers:
        for name, value in re.findall(r"^#define\s+(\w+)\s+(\d+)", open(header, encoding="utf-8").read(), re.M):
            numbers[name] = value
    return numbers


def montage(entries, font, output, geometry, tile):
    args = ["montage", "-background", "#E4E6EA", "-fill", "#26282C", "-font", font, "-pointsize", "11"]
    for label, path in entries:
        args += ["-label", label, path]
    args += ["-tile", tile, "-geometry", geometry, output]
    subprocess.run(args, check=True)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    art, font, output = argv[1:4]
    numbers = resource_numbers(argv[4:])
    large, small = [], []
    for line in open(os.path.join(art, "manifest.tsv"), encoding="utf-8"):
        name, kind, width, height, _, program, title = line.rstrip("\n").split("\t")
        png = os.path.join(art, "png", name + ".png")
        is_large = int(width) >= 280 or int(height) >= 120
        label = f"{name}\n#{numbers.get(name, '?')}  {width}x{height}"
        if is_large and title != name:
            label = f"{title} - {label}"
        (large if is_large else small).append((label, png))
    with tempfile.TemporaryDirectory() as tmp:
        top, bottom = os.path.join(tmp, "large.png"), os.path.join(tmp, "small.png")
        montage(large, font, top, "410x290>+10+10", "4x")
        montage(small, font, bottom, "226x44>+8+6", "7x")
        subprocess.run(["convert", top, bottom, "-background", "#E4E6EA", "-gravity", "center", "-append",
                        "-bordercolor", "#E4E6EA", "-border", "12", output], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
