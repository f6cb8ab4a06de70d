"""Small SVG builders for pixel-aligned skin pictures.

Coordinates are pixels at 96 DPI. Filled shapes sit on whole pixels; a 1-pixel line or outline
sits on pixel centres (the .5 offsets below), so nothing is smeared over two pixel rows.
"""
from xml.sax.saxutils import escape

import palette as P


def svg(width, height, body, crisp=False):
    rendering = ' shape-rendering="crispEdges"' if crisp else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"{rendering}>\n{"".join(body)}</svg>\n')


def rect(x, y, w, h, fill, radius=P.RADIUS, opacity=None):
    extra = f' fill-opacity="{opacity}"' if opacity is not None else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" fill="{fill}"{extra}/>\n'


def outline(x, y, w, h, stroke, fill="none", radius=P.RADIUS):
    """A box whose 1-pixel border covers the outermost pixels of (x, y, w, h)."""
    return (f'<rect x="{x + 0.5}" y="{y + 0.5}" width="{w - 1}" height="{h - 1}" rx="{max(radius - 0.5, 0)}" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="{P.STROKE}"/>\n')


def hline(x1, x2, y, colour):
    return f'<path d="M{x1} {y + 0.5}H{x2}" stroke="{colour}" stroke-width="{P.STROKE}"/>\n'


def vline(x, y1, y2, colour):
    return f'<path d="M{x + 0.5} {y1}V{y2}" stroke="{colour}" stroke-width="{P.STROKE}"/>\n'


def path(d, fill="none", stroke=None, linecap="butt"):
    line = f' stroke="{stroke}" stroke-width="{P.STROKE}" stroke-linecap="{linecap}"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{line}/>\n'


def circle(cx, cy, r, fill="none", stroke=None):
    line = f' stroke="{stroke}" stroke-width="{P.STROKE}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{line}/>\n'


def text(x, y, content, size, colour=P.TEXT, weight="normal", anchor="start", style="normal"):
    """Text whose vertical centre is y (the face's Hangul box sits 0.36 em below it)."""
    baseline = round(y + size * 0.36)
    return (f'<text x="{x}" y="{baseline}" font-family="{P.FONT}" font-size="{size}" '
            f'font-weight="{weight}" font-style="{style}" fill="{colour}" text-anchor="{anchor}">'
            f'{escape(content)}</text>\n')


def centred_text(x, y, w, h, content, size, colour=P.TEXT, weight="normal"):
    return text(x + w / 2, y + h / 2, content, size, colour, weight, "middle")


def group(body, dx=0, dy=0, opacity=None):
    extra = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<g transform="translate({dx} {dy})"{extra}>\n{"".join(body)}</g>\n'


def shadow_card(x, y, w, h, fill=P.SURFACE, border=P.LINE):
    """A panel with a soft one-pixel drop shade under it and a hairline border."""
    return (rect(x, y + 1, w, h, "#000000", opacity=0.04)
            + rect(x, y, w, h, fill)
            + outline(x, y, w, h, border))
