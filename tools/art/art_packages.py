"""Package installation: the licence dialog's face and the buttons of the licence and options
dialogs (the installation dialog and the options face are drawn in art_dialogs)."""
import layout as L
import palette as P
from pictures import add
from svgkit import hline, outline, rect, svg, text
from widgets import button, logo


def licence_background():
    w, h = L.LICENSE_SIZE
    tx, ty, tw, th = L.LICENSE_TEXT
    body = [rect(0, 0, w, h, P.SURFACE, radius=0), outline(0, 0, w, h, P.LINE_STRONG, radius=0),
            logo(20, 15, 20), text(48, 25, "라이선스 동의", 15, P.TEXT, "bold"),
            hline(0, w, 46, P.LINE),
            text(20, 64, "패키지를 설치하기 전에 아래 사용권 계약을 읽어 주세요.", 12, P.TEXT_SECONDARY),
            rect(tx - 1, ty - 1, tw + 2, th + 2, P.SURFACE, radius=0),
            outline(tx - 1, ty - 1, tw + 2, th + 2, P.LINE_STRONG, radius=0),
            hline(0, w, 358, P.LINE),
            text(20, 386, "동의해야 설치할 수 있습니다.", 11, P.TEXT_MUTED)]
    return svg(w, h, body)


def register():
    add("IDB_LICENSE_BACKGROUND", "BMP24", *L.LICENSE_SIZE, licence_background(), title="licence agreement")
    for name, box, label, style in (("IDP_LICENSE_AGREE", L.LICENSE_AGREE, "동의", "primary"),
                                    ("IDP_LICENSE_DECLINE", L.LICENSE_DECLINE, "거부", "secondary"),
                                    ("IDP_OPTIONS_OK", L.OPTIONS_OK, "확        인", "primary")):
        add(name, "PNG", box[2], box[3], button(box[2], box[3], label, style, "normal", 12))
        add(name + "_HOVER", "PNG", box[2], box[3], button(box[2], box[3], label, style, "hover", 12))
