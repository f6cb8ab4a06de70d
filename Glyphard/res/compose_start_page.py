#!/usr/bin/env python3
"""Composes the main window's first sight at build time: the home page's picture over the window's
background, flattened into one 24-bit bitmap. The window shows it at start without decoding
either PNG, the largest part of a start's drawing work.

Usage: compose_start_page.py BACKGROUND.png PAGE.png OUTPUT.bmp
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
import layout  # noqa: E402
from pack_ico import decode_rgba  # noqa: E402

MATTE = (247, 247, 247)  # the window's background colour, under any transparent corner


def over(top, bottom):
    """Source-over of two RGBA pixels, the result opaque."""
    alpha = top[3]
    return tuple((top[c] * alpha + bottom[c] * (255 - alpha) + 127) // 255 for c in range(3))


def compose(background_path, page_path, page_top):
    with open(background_path, "rb") as f:
        width, height, back_rows = decode_rgba(f.read())
    with open(page_path, "rb") as f:
        page_width, page_height, page_rows = decode_rgba(f.read())
    rows = []
    for y in range(height):
        back = back_rows[y]
        page = page_rows[y - page_top] if 0 <= y - page_top < page_height else None
        row = []
        for x in range(width):
            pixel = over(back[4 * x:4 * x + 4], MATTE + (255,)) + (255,)
            if page is not None and x < page_width:
                pixel = over(page[4 * x:4 * x + 4], pixel)
            row.append(pixel[:3])
        rows.append(row)
    return width, height, rows


def write_bmp24(path, width, height, rows):
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom row first
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    width, height, rows = compose(sys.argv[1], sys.argv[2], layout.PAGE[1])
    write_bmp24(sys.argv[3], width, height, rows)


if __name__ == "__main__":
    main()
