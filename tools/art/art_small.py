"""Small pieces: the progress window, the notice, the font list's check boxes and type icons."""
import layout as L
import palette as P
from pictures import add
from svgkit import outline, rect, svg, text
from widgets import glyph_check


def progress_background():
    w, h = L.PROGRESS_SIZE
    return svg(w, h, [rect(0, 0, w, h, P.INK), outline(0, 0, w, h, P.INK_LINE)])


def progress_fill():
    w, h = L.PROGRESS_TRACK
    gradient = (f'<defs><linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">'
                f'<stop offset="0" stop-color="{P.ACCENT_HOVER}"/><stop offset="1" stop-color="{P.ACCENT}"/>'
                f'</linearGradient></defs>\n')
    return svg(w, h, [gradient, rect(0, 0, w, h, "url(#fill)")])


def progress_track():
    w, h = L.PROGRESS_TRACK
    return svg(w, h, [rect(0, 0, w, h, P.INK_DEEP), outline(0, 0, w, h, P.INK_LINE)])


def notice():
    # Crisp edges: the window's region keeps every pixel that is not pure white, so the corners
    # must not blend into white.
    w, h = L.NOTICE_SIZE
    return svg(w, h, [rect(0, 0, w, h, "#FFFFFF", radius=0), rect(0, 0, w, h, P.INK)], crisp=True)


def notice_icon(success):
    body = [rect(0, 0, 16, 16, P.INK, radius=0)]
    if success:
        body += [rect(1, 1, 14, 14, P.ACCENT, radius=7), glyph_check(8, 8.5, "#FFFFFF", 0.9)]
    else:
        body += [rect(1, 1, 14, 14, P.WARNING, radius=7), rect(7, 4, 2, 5, "#FFFFFF", radius=0),
                 rect(7, 10, 2, 2, "#FFFFFF", radius=0)]
    return svg(16, 16, body)


def list_check(state):
    """16 x 20 state image: a 14-pixel box, vertically centred in the row."""
    body = []
    x, y, s = 1, 3, 14
    if state == "unchecked":
        body += [rect(x, y, s, s, P.SURFACE, radius=3), outline(x, y, s, s, "#A9ADB3", radius=3)]
    elif state == "checked":
        body += [rect(x, y, s, s, P.ACCENT, radius=3), glyph_check(x + 7, y + 7.5, "#FFFFFF", 0.95)]
    else:
        body += [rect(x, y, s, s, P.ACCENT, radius=3), rect(x + 3, y + 6, 8, 2, "#FFFFFF", radius=0)]
    return svg(16, 20, body)


def type_icon(opentype):
    """13 x 16: a small tag with the format's letter."""
    colour = P.ACCENT if opentype else "#5D6B82"
    return svg(13, 16, [rect(0, 2, 13, 13, colour, radius=3),
                        text(6.5, 8.5, "O" if opentype else "T", 10, "#FFFFFF", "bold", "middle")])


def register():
    add("IDP_PROGRESS_BACKGROUND", "PNG", *L.PROGRESS_SIZE, progress_background(), title="progress")
    add("IDP_PROGRESS_FILL", "PNG", *L.PROGRESS_TRACK, progress_fill())
    add("IDP_PROGRESS_TRACK", "PNG", *L.PROGRESS_TRACK, progress_track())
    add("IDB_NOTICE", "BMP24", *L.NOTICE_SIZE, notice(), title="notice")
    add("IDB_NOTICE_SUCCESS", "BMP24", 16, 16, notice_icon(True))
    add("IDB_NOTICE_FAILURE", "BMP24", 16, 16, notice_icon(False))
    add("IDB_LIST_UNCHECKED", "BMP32", 16, 20, list_check("unchecked"))
    add("IDB_LIST_CHECKED", "BMP32", 16, 20, list_check("checked"))
    add("IDB_LIST_PARTLY", "BMP32", 16, 20, list_check("partly"))
    add("IDB_TYPE_TRUETYPE", "BMP32", 13, 16, type_icon(False))
    add("IDB_TYPE_OPENTYPE", "BMP32", 13, 16, type_icon(True))
