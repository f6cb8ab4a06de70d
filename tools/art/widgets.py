"""Buttons, glyphs and other pieces that several windows share."""
import os
import re

import palette as P
from svgkit import centred_text, circle, hline, outline, path, rect, svg, text, vline

# Button styles: (fill, border, text colour, weight) per state.
STYLES = {
    "primary": {"normal": (P.ACCENT, None, "#FFFFFF", "bold"),
                "hover": (P.ACCENT_HOVER, None, "#FFFFFF", "bold"),
                "pressed": ("#3462CC", None, "#FFFFFF", "bold")},
    "secondary": {"normal": (P.SURFACE, P.LINE_STRONG, P.TEXT, "normal"),
                  "hover": (P.HOVER, P.LINE_STRONG, P.TEXT, "normal"),
                  "pressed": ("#E2E2E2", "#B8B8B8", P.TEXT, "normal")},
    "danger": {"normal": (P.SURFACE, P.WARNING, P.WARNING, "bold"),
               "hover": (P.WARNING_TINT, P.WARNING, P.WARNING, "bold"),
               "pressed": ("#F6D6D4", P.WARNING, P.WARNING, "bold")},
}


def button(w, h, label, style="secondary", state="normal", size=13, glyph=None):
    fill, border, colour, weight = STYLES[style][state]
    body = [rect(0, 0, w, h, fill)]
    if border:
        body.append(outline(0, 0, w, h, border))
    if glyph:
        # glyph(cx, cy, colour) drawn left of the label
        label_width = len(label) * size * 0.9
        gx = round((w - label_width - 20) / 2) + 7
        body.append(glyph(gx, h / 2, colour))
        body.append(text(gx + 13, h / 2, label, size, colour, weight))
    else:
        body.append(centred_text(0, 0, w, h, label, size, colour, weight))
    return svg(w, h, body)


def link_button(w, h, label, state="normal", size=12, anchor="middle"):
    colour = P.ACCENT if state == "hover" else P.TEXT_SECONDARY
    x = w / 2 if anchor == "middle" else (w if anchor == "end" else 0)
    body = [text(x, h / 2, label, size, colour, anchor=anchor)]
    if state == "hover":
        # underline under the label, one pixel, as wide as the text
        width = estimate_width(label, size)
        left = {"middle": (w - width) / 2, "end": w - width, "start": 0}[anchor]
        body.append(hline(round(left), round(left + width), round(h / 2 + size * 0.5), colour))
    return svg(w, h, body)


def estimate_width(label, size):
    """Approximate advance of a label in the interface face (Hangul is one em, Latin about half)."""
    width = 0.0
    for ch in label:
        if "\uac00" <= ch <= "\ud7a3":
            width += size * 0.92
        elif ch == " ":
            width += size * 0.3
        else:
            width += size * 0.55
    return width


def icon_button(size, glyph, state="normal", danger=False):
    """A square header button: the glyph alone, on a soft tile when hovered."""
    body = []
    colour = P.TEXT_SECONDARY
    if state == "hover":
        body.append(rect(0, 0, size, size, P.WARNING if danger else P.HOVER))
        colour = "#FFFFFF" if danger else P.TEXT
    body.append(glyph(size / 2, size / 2, colour))
    return svg(size, size, body)


# Glyphs: each draws around the centre (cx, cy), about 14 pixels across.

def glyph_close(cx, cy, colour, half=5):
    x0, y0 = round(cx - half), round(cy - half)
    x1, y1 = x0 + 2 * half, y0 + 2 * half
    return path(f"M{x0} {y0}L{x1} {y1}M{x1} {y0}L{x0} {y1}", stroke=colour)


def glyph_minimise(cx, cy, colour):
    x0 = round(cx - 5)
    return hline(x0, x0 + 10, round(cy) + 3, colour)


def glyph_plus(cx, cy, colour):
    x0, y0 = round(cx - 5), round(cy - 5)
    return hline(x0, x0 + 10, y0 + 5, colour) + vline(x0 + 5, y0, y0 + 10, colour)


def glyph_minus(cx, cy, colour):
    x0 = round(cx - 5)
    return hline(x0, x0 + 10, round(cy - 5) + 5, colour)


def glyph_info(cx, cy, colour):
    x, y = round(cx), round(cy)
    return (circle(x, y, 7.5, stroke=colour) + rect(x - 1, y - 1, 2, 5, colour, radius=0)
            + rect(x - 1, y - 4, 2, 2, colour, radius=0))


def glyph_help(cx, cy, colour):
    x, y = round(cx), round(cy)
    return circle(x, y, 7.5, stroke=colour) + text(x, y, "?", 11, colour, "bold", "middle")


def glyph_gear(cx, cy, colour):
    import math
    teeth, outer, inner, hole = 8, 7.5, 5.5, 2.5
    points = []
    for i in range(teeth * 2):
        a0 = math.pi * 2 * (i - 0.35) / (teeth * 2)
        a1 = math.pi * 2 * (i + 0.35) / (teeth * 2)
        r = outer if i % 2 == 0 else inner
        points += [(cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))]
    d = "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points) + "Z"
    d += (f"M{cx + hole} {cy}A{hole} {hole} 0 1 0 {cx - hole} {cy}A{hole} {hole} 0 1 0 {cx + hole} {cy}Z")
    return f'<path d="{d}" fill="{colour}" fill-rule="evenodd"/>\n'


def glyph_search(cx, cy, colour):
    x, y = round(cx) - 1, round(cy) - 1
    return circle(x + 0.5, y + 0.5, 4.5, stroke=colour) + path(f"M{x + 4} {y + 4}L{x + 8} {y + 8}", stroke=colour)


def glyph_chevrons(cx, cy, colour, right=True):
    x, y = round(cx), round(cy)
    if right:
        d = f"M{x - 5} {y - 4}L{x - 1} {y}L{x - 5} {y + 4}M{x} {y - 4}L{x + 4} {y}L{x} {y + 4}"
    else:
        d = f"M{x + 5} {y - 4}L{x + 1} {y}L{x + 5} {y + 4}M{x} {y - 4}L{x - 4} {y}L{x} {y + 4}"
    return path(d, stroke=colour)


def glyph_check(cx, cy, colour, scale=1.0):
    """A filled check mark (a shape, so it keeps its weight at small sizes)."""
    s = scale
    pts = [(-4.5, 0), (-3, -1.5), (-1, 0.5), (3.5, -4), (5, -2.5), (-1, 3.5)]
    d = "M" + "L".join(f"{cx + x * s:.2f} {cy + y * s:.2f}" for x, y in pts) + "Z"
    return f'<path d="{d}" fill="{colour}"/>\n'


def glyph_arrow_out(cx, cy, colour):
    """A small north-east arrow: the link leaves the program."""
    x, y = round(cx), round(cy)
    return path(f"M{x - 3} {y + 3}L{x + 3} {y - 3}M{x - 1} {y - 3}H{x + 3}V{y + 1}", stroke=colour)


def glyph_text_colour(cx, cy, colour):
    x, y = round(cx), round(cy)
    return text(x, y - 2, "A", 13, colour, "bold", "middle") + rect(x - 6, y + 5, 12, 3, P.ACCENT, radius=0)


def glyph_back_colour(cx, cy, colour):
    x, y = round(cx), round(cy)
    return (rect(x - 7, y - 7, 14, 14, P.ACCENT_TINT, radius=2) + outline(x - 7, y - 7, 14, 14, colour, radius=2)
            + text(x, y, "A", 10, colour, "bold", "middle"))


def logo(x, y, size):
    """The program icon, redrawn from its own SVG source at the given size."""
    source = open(os.path.join(os.path.dirname(__file__), "glyphard-icon.svg"), encoding="utf-8").read()
    inner = re.search(r"<svg[^>]*>(.*)</svg>", source, re.S).group(1)
    inner = re.sub(r"<!--.*?-->", "", inner, flags=re.S)
    return f'<g transform="translate({x} {y}) scale({size / 256})">{inner}</g>\n'
