"""Writes a rendered PNG as a Windows bitmap: 24-bit over a matte colour, or 32-bit with alpha."""
import struct

from pack_ico import decode_rgba


def write_bmp(png_path, bmp_path, with_alpha, matte=(255, 255, 255)):
    with open(png_path, "rb") as f:
        width, height, rows = decode_rgba(f.read())
    bits = 32 if with_alpha else 24
    stride = ((width * bits // 8) + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom row first
        line = bytearray()
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            if with_alpha:
                line += bytes((b, g, r, a))
            else:
                line += bytes(round((c * a + m * (255 - a)) / 255) for c, m in ((b, matte[2]), (g, matte[1]), (r, matte[0])))
        line += bytes(stride - len(line))
        pixels += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 3780, 3780, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(bmp_path, "wb") as f:
        f.write(header + info + pixels)
