"""The list of skin pictures: each is a resource of one program, made from one SVG."""
from dataclasses import dataclass


@dataclass
class Picture:
    name: str          # resource name in the program's resource.h
    kind: str          # "PNG" (32-bit, alpha), "BMP24" (opaque bitmap) or "BMP32" (bitmap with alpha)
    width: int
    height: int
    svg: str
    program: str = "Glyphard"   # or "GlyphardUpdater"
    title: str = ""             # caption on the contact sheet


REGISTRY = []


def add(name, kind, width, height, svg, program="Glyphard", title=""):
    REGISTRY.append(Picture(name, kind, width, height, svg, program, title or name))
