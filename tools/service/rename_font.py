#!/usr/bin/env python3
"""Gives a TrueType font a family name of its own (name table rewritten, checksums redone).

Tests need a face that no font folder of the machine already provides, so that finding it
proves the program registered it. The licences of the fonts used (Bitstream Vera/DejaVu, SIL
OFL) ask that a modified font carry a new name, which this does.
"""
import struct
import sys

RENAMED = {1, 2, 3, 4, 6, 16, 17}


def checksum(data):
    data = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}I", data)) & 0xFFFFFFFF


def rename(source, target, family):
    font = open(source, "rb").read()
    version, count = struct.unpack(">IH", font[:6])
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i: 28 + 16 * i])
        tables[tag] = font[offset: offset + length]

    name = tables[b"name"]
    _, records, strings = struct.unpack(">HHH", name[:6])
    kept = []
    for i in range(records):
        platform, encoding, language, name_id, length, offset = struct.unpack(">6H", name[6 + 12 * i: 18 + 12 * i])
        if name_id in RENAMED:
            continue
        kept.append((platform, encoding, language, name_id, name[strings + offset: strings + offset + length]))
    values = {1: family, 2: "Regular", 3: family + " 1.0", 4: family, 6: family.replace(" ", "") + "-Regular"}
    for name_id, text in values.items():
        kept.append((3, 1, 0x409, name_id, text.encode("utf-16-be")))
        kept.append((1, 0, 0, name_id, text.encode("mac_roman")))
    kept.sort(key=lambda r: r[:4])
    header = struct.pack(">HHH", 0, len(kept), 6 + 12 * len(kept))
    body = b""
    for platform, encoding, language, name_id, data in kept:
        header += struct.pack(">6H", platform, encoding, language, name_id, len(data), len(body))
        body += data
    tables[b"name"] = header + body

    head = bytearray(tables[b"head"])
    head[8:12] = b"\0\0\0\0"
    tables[b"head"] = bytes(head)

    tags = sorted(tables)
    search = 1
    while search * 2 <= len(tags):
        search *= 2
    entry_selector = search.bit_length() - 1
    out = struct.pack(">IHHHH", version, len(tags), search * 16, entry_selector, len(tags) * 16 - search * 16)
    offset = 12 + 16 * len(tags)
    directory, data = b"", b""
    for tag in tags:
        table = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(table), offset + len(data), len(table))
        data += table + b"\0" * (-len(table) % 4)
    whole = bytearray(out + directory + data)
    head_at = offset + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[: tags.index(b"head")])
    adjustment = (0xB1B0AFBA - checksum(bytes(whole))) & 0xFFFFFFFF
    whole[head_at + 8: head_at + 12] = struct.pack(">I", adjustment)
    open(target, "wb").write(whole)


if __name__ == "__main__":
    rename(sys.argv[1], sys.argv[2], sys.argv[3])
