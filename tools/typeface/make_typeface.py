#!/usr/bin/env python3
"""Builds the interface typeface "Glyphard" from Debian's NanumGothic.

The program shows user-typed font names in the regular weight, so it keeps every precomposed
Hangul syllable; the bold weight only sets the interface's own short texts (percentages,
notices), so it keeps the 2,350 syllables of KS X 1001. Both are cut to Latin text and the
symbols the interface draws, and renamed to the family "Glyphard" (the SIL Open Font License
asks that a modified font carry its own name). Two plain TrueType files, not a collection:
not every GDI+ reads collections from memory.

Usage: make_typeface.py OUT-REGULAR.ttf OUT-BOLD.ttf NANUM-REGULAR.ttf NANUM-BOLD.ttf
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Glyphard"

# (first, last) code points, inclusive.
KEPT_RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1 Supplement
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    (0x2030, 0x203B),  # per mille, primes, reference mark
    (0x2122, 0x2122),  # trade mark
    (0x2190, 0x2199),  # arrows
    (0x2460, 0x246E),  # circled digits
    (0x25A0, 0x25D3),  # squares, triangles, circles
    (0x2605, 0x2606),  # stars
    (0x2713, 0x2714),  # check marks
    (0x3000, 0x303F),  # CJK symbols and punctuation
    (0x3131, 0x318E),  # Hangul compatibility jamo (typed before a syllable completes)
    (0xAC00, 0xD7A3),  # all 11,172 Hangul syllables
    (0xFF01, 0xFF5E),  # full-width forms
]

# Name records written afresh; every other name record is dropped (localised names included,
# so the face is "Glyphard" in every language).
LICENSE = ("This Font Software is licensed under the SIL Open Font License, Version 1.1. "
           "Derived from NanumGothic by NHN Corporation.")
LICENSE_URL = "https://scripts.sil.org/OFL"


def ks_x_1001_syllables():
    """The 2,350 syllables of KS X 1001 (EUC-KR rows 0xB0..0xC8)."""
    return {ord(bytes((lead, trail)).decode("euc_kr"))
            for lead in range(0xB0, 0xC9) for trail in range(0xA1, 0xFF)}


def kept_code_points(font, all_syllables):
    cmap = font.getBestCmap()
    wanted = {c for first, last in KEPT_RANGES for c in range(first, last + 1)}
    if not all_syllables:
        wanted = {c for c in wanted if not 0xAC00 <= c <= 0xD7A3} | ks_x_1001_syllables()
    return sorted(c for c in wanted if c in cmap)


def subset_font(path, all_syllables):
    font = TTFont(path)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.hinting = True            # GDI renders the small interface sizes with the hints
    options.drop_tables += ["TSI0", "TSI1", "TSI2", "TSI3", "TSI5", "kern"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=kept_code_points(font, all_syllables))
    subsetter.subset(font)
    return font


def rename(font, bold):
    style = "Bold" if bold else "Regular"
    copyright_text = font["name"].getDebugName(0) or ""
    version = font["name"].getDebugName(5) or "Version 1.0"
    records = {
        0: copyright_text,
        1: FAMILY,
        2: style,
        3: f"{FAMILY}-{style};{version}",
        4: FAMILY if not bold else f"{FAMILY} Bold",
        5: version,
        6: f"{FAMILY}-{style}",
        13: LICENSE,
        14: LICENSE_URL,
    }
    name = font["name"]
    name.names = []
    for name_id, text in records.items():
        name.setName(text, name_id, 3, 1, 0x409)   # Windows, Unicode BMP, English (US)
        name.setName(text, name_id, 1, 0, 0)       # Macintosh, Roman
    os2 = font["OS/2"]
    os2.usWeightClass = 700 if bold else 400
    # fsSelection: bit 0 italic, bit 5 bold, bit 6 regular
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | (1 << 5 if bold else 1 << 6)
    font["head"].macStyle = 1 if bold else 0
    os2.achVendID = "GHRD"
    return font


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    out_regular, out_bold, regular, bold = argv[1:]
    rename(subset_font(regular, True), False).save(out_regular)
    rename(subset_font(bold, False), True).save(out_bold)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
