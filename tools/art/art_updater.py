"""GlyphardUpdater's window: background and the two cancel buttons (normal and pressed)."""
import layout as L
import palette as P
from pictures import add
from svgkit import hline, outline, rect, svg, text
from widgets import button, glyph_close, icon_button, logo


def background():
    w, h = L.UPDATER_SIZE
    body = [rect(0, 0, w, h, P.SURFACE, radius=0), outline(0, 0, w, h, P.LINE_STRONG, radius=0),
            logo(24, 12, 22), text(54, 23, "Glyphard 업데이트", 15, P.TEXT, "bold"),
            hline(0, w, 44, P.LINE),
            text(24, 68, "전체 진행률", 12, P.TEXT_SECONDARY),
            text(24, 119, "현재 파일", 12, P.TEXT_SECONDARY)]
    for x, y, bw, bh in L.UPDATER_BARS:
        body += [rect(x - 1, y - 1, bw + 2, bh + 2, P.LINE, radius=0)]
    body.append(hline(24, w - 24, 194, P.LINE))
    for (x, y, tw, th), label in zip(L.UPDATER_TEXTS, ("받는 파일", "파일 수", "받은 크기")):
        body.append(text(24, y + th / 2, label, 12, P.TEXT_SECONDARY))
    body.append(text(24, 170, "업데이트가 끝나면 Glyphard가 다시 시작됩니다.", 11, P.TEXT_MUTED))
    return svg(w, h, body)


def register():
    w, h = L.UPDATER_SIZE
    add("IDB_UPDATER_BACKGROUND", "BMP24", w, h, background(), program="GlyphardUpdater", title="updater")
    cw, ch = L.UPDATER_CLOSE
    glyph = lambda x, y, c: glyph_close(x, y, c, 4)  # noqa: E731
    add("IDB_UPDATER_CLOSE", "BMP24", cw, ch, icon_button(cw, glyph, "normal"), program="GlyphardUpdater")
    add("IDB_UPDATER_CLOSE_PRESSED", "BMP24", cw, ch, icon_button(cw, glyph, "hover", danger=True),
        program="GlyphardUpdater")
    bw, bh = L.UPDATER_CANCEL[2], L.UPDATER_CANCEL[3]
    add("IDB_UPDATER_CANCEL", "BMP24", bw, bh, button(bw, bh, "취소", "secondary", "normal", 12),
        program="GlyphardUpdater")
    add("IDB_UPDATER_CANCEL_PRESSED", "BMP24", bw, bh, button(bw, bh, "취소", "secondary", "pressed", 12),
        program="GlyphardUpdater")
