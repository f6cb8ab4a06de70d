#!/usr/bin/env python3
"""Writes the archives of the reader's boundary test with Python's own zip writer.

make_zipfile_cases.py OUT.zip [FONT]: entries of zero bytes around the 64 KiB boundary at
levels 1 and 9, entries a little on either side of it, and a real font when one is given.
The entry names carry their size and level, so the test knows what each one must give."""
import sys
import zipfile

SIZES = [1000, 65535, 65536, 65537, 65545, 65600, 66050, 70000, 131071, 131072, 131073, 200000]


def main() -> int:
    out = sys.argv[1]
    with zipfile.ZipFile(out, "w") as archive:
        for level in (1, 6, 9):
            for size in SIZES:
                archive.writestr(
                    zipfile.ZipInfo(f"zeros-{size}-L{level}.bin"),
                    bytes(size),
                    compress_type=zipfile.ZIP_DEFLATED,
                    compresslevel=level,
                )
        for size in SIZES:
            archive.writestr(zipfile.ZipInfo(f"stored-{size}.bin"), bytes(size), compress_type=zipfile.ZIP_STORED)
        if len(sys.argv) > 2:
            with open(sys.argv[2], "rb") as font:
                archive.writestr("font.ttf", font.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main())
