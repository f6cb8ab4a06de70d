"""The main window: background, pages, tabs, header and footer buttons, badge, sign-in veil."""
import layout as L
import palette as P
from pictures import add
from svgkit import centred_text, circle, group, hline, outline, path, rect, shadow_card, svg, text
from widgets import (button, glyph_arrow_out, glyph_back_colour, glyph_chevrons, glyph_close, glyph_gear,
                     glyph_help, glyph_info, glyph_minimise, glyph_minus, glyph_plus, glyph_search,
                     glyph_text_colour, icon_button, link_button, logo)

W, H = L.MAIN_SIZE


def background():
    body = [rect(0, 0, W, H, P.BACKGROUND, radius=0),
            rect(0, 0, W, L.MAIN_HEADER_HEIGHT, P.SURFACE, radius=0),
            hline(0, W, L.MAIN_HEADER_HEIGHT - 1, P.LINE),
            rect(0, L.MAIN_FOOTER_TOP, W, H - L.MAIN_FOOTER_TOP, P.SURFACE, radius=0),
            hline(0, W, L.MAIN_FOOTER_TOP, P.LINE),
            logo(16, 14, 28),
            text(52, 28, "Glyphard", 18, P.TEXT, "bold"),
            outline(0, 0, W, H, P.LINE_STRONG)]
    return svg(W, H, body)


def page_frame(body):
    """A page picture covers the page band below the header; pieces are placed in window coordinates."""
    x, y, w, h = L.PAGE
    return svg(w, h, [group(body, -x, -y)])


def offline_panel(message):
    x, y, w, h = L.WEB_PAGE
    cx, cy = x + w / 2, y + h / 2
    # a globe with its meridian, muted: the page shows when the program is online
    globe = (circle(cx, cy - 24, 15.5, stroke=P.LINE_STRONG)
             + path(f"M{cx} {cy - 39.5}C{cx - 12} {cy - 30} {cx - 12} {cy - 18} {cx} {cy - 8.5}"
                    f"C{cx + 12} {cy - 18} {cx + 12} {cy - 30} {cx} {cy - 39.5}", stroke=P.LINE_STRONG)
             + hline(round(cx - 15), round(cx + 15), round(cy - 25), P.LINE_STRONG))
    return [shadow_card(x, y, w, h), globe,
            centred_text(x, cy + 8, w, 20, message, 13, P.TEXT_SECONDARY),
            centred_text(x, cy + 30, w, 18, "로그인하면 이 자리에 한바라의 새 소식이 열립니다.", 12, P.TEXT_MUTED)]


def web_page(message):
    return page_frame(offline_panel(message))


def font_page():
    sx, sy, sw, sh = L.SEARCH_FIELD
    px, py, pw, ph = L.PREVIEW_BOX
    fx, fy, fw, fh = L.SIZE_FIELD
    lx, ly, lw, lh = L.PREVIEW_LABEL
    body = [shadow_card(*L.TREE), shadow_card(*L.FONT_LIST),
            rect(sx, sy, sw, sh, P.SURFACE), outline(sx, sy, sw, sh, P.LINE_STRONG),
            glyph_search(sx + 15, sy + sh / 2, P.TEXT_MUTED),
            text(lx, ly + lh / 2, "미리보기", 13, P.TEXT, "bold"),
            text(lx + 62, ly + lh / 2, "글자 크기와 색을 바꿔 봅니다", 11, P.TEXT_MUTED),
            rect(fx, fy, fw, fh, P.SURFACE), outline(fx, fy, fw, fh, P.LINE_STRONG),
            shadow_card(px, py, pw, ph)]
    return page_frame(body)


def package_page():
    x, y, w, h = L.PACKAGE_LIST
    bx, by, bw, bh = L.REMOVE_PACKAGE
    body = [shadow_card(x, y, w, h),
            text(16, by + bh / 2, "패키지를 선택한 뒤 삭제하면 그 패키지의 폰트가 모두 해제됩니다.", 12, P.TEXT_MUTED)]
    return page_frame(body)


def tab(label, state):
    w, h = L.TAB_SIZE
    body = []
    if state == "hover":
        body += [rect(0, 0, w, h, P.HOVER)]
        body += [centred_text(0, 0, w, h, label, 14, P.TEXT)]
    elif state == "selected":
        body += [rect(0, 0, w, h, P.ACCENT_TINT), centred_text(0, 0, w, h, label, 14, P.ACCENT, "bold")]
    else:
        body += [centred_text(0, 0, w, h, label, 14, P.TEXT_SECONDARY)]
    return svg(w, h, body)


def badge():
    x, y, w, h = L.NEW_BADGE
    return svg(w, h, [rect(0, 0, w, h, P.WARNING, radius=h / 2), centred_text(0, 0, w, h, "NEW", 9, "#FFFFFF", "bold")])


def sign_in_veil():
    body = [rect(0, L.MAIN_HEADER_HEIGHT, W, H - L.MAIN_HEADER_HEIGHT, P.BACKGROUND, radius=0, opacity=0.78)]
    cw, ch = 240, 64
    cx, cy = (W - cw) // 2, (H - ch) // 2 + 20
    body += [shadow_card(cx, cy, cw, ch),
             centred_text(cx, cy + 12, cw, 20, "로그인 중입니다", 14, P.TEXT, "bold"),
             centred_text(cx, cy + 34, cw, 18, "계정의 폰트 목록을 준비합니다", 12, P.TEXT_SECONDARY)]
    return svg(W, H, body)


def all_fonts(on, state):
    x, y, w, h = L.ALL_FONTS
    body = [rect(0, 0, w, h, P.HOVER if state == "hover" else P.SURFACE), outline(0, 0, w, h, P.LINE_STRONG),
            text(12, h / 2, "전체 폰트", 13, P.TEXT, "bold"),
            text(72, h / 2, "모두 켜기" if not on else "모두 켜짐", 12, P.TEXT_MUTED)]
    # the switch: a 30 x 16 track with a 12-pixel knob
    tx, ty = w - 42, (h - 16) // 2
    if on:
        body += [rect(tx, ty, 30, 16, P.ACCENT, radius=8), circle(tx + 22, ty + 8, 6, "#FFFFFF")]
    else:
        body += [rect(tx, ty, 30, 16, P.LINE_STRONG, radius=8), circle(tx + 8, ty + 8, 6, "#FFFFFF")]
    return svg(w, h, body)


def site_link(label, state):
    x, y, w, h = L.SITE_LINKS[0]
    colour = P.ACCENT if state == "hover" else P.TEXT
    body = [rect(0, 0, w, h, P.ACCENT_TINT if state == "hover" else P.SURFACE),
            outline(0, 0, w, h, P.ACCENT if state == "hover" else P.LINE),
            text(14, h / 2, label, 13, colour), glyph_arrow_out(w - 18, h / 2, colour)]
    return svg(w, h, body)


def maker_site(state):
    x, y, w, h = L.MAKER_SITE
    colour = P.ACCENT if state == "hover" else P.TEXT_MUTED
    return svg(w, h, [text(0, h / 2, "HANVARA", 13, colour, "bold"), glyph_arrow_out(78, h / 2, colour)])


def small_square(glyph, state, size=24):
    body = [rect(0, 0, size, size, P.HOVER if state == "hover" else P.SURFACE),
            outline(0, 0, size, size, P.LINE_STRONG)]
    body.append(glyph(size / 2, size / 2, P.TEXT if state == "hover" else P.TEXT_SECONDARY))
    return svg(size, size, body)


def layout_button(state, expanded):
    x, y, w, h = L.LIST_LAYOUT
    body = [rect(0, 0, w, h, P.HOVER if state == "hover" else P.SURFACE), outline(0, 0, w, h, P.LINE_STRONG),
            glyph_chevrons(w / 2, h / 2, P.TEXT if state == "hover" else P.TEXT_SECONDARY, right=not expanded)]
    return svg(w, h, body)


def register():
    add("IDP_MAIN_BACKGROUND", "PNG", W, H, background(), title="main window")
    pw, ph = L.PAGE[2], L.PAGE[3]
    add("IDP_PAGE_HOME", "PNG", pw, ph, web_page("온라인에 연결되면 홈 화면이 열립니다"), title="page: home")
    add("IDP_PAGE_FONTS", "PNG", pw, ph, font_page(), title="page: fonts")
    add("IDP_PAGE_PACKAGES", "PNG", pw, ph, package_page(), title="page: packages")
    add("IDP_PAGE_FAQ", "PNG", pw, ph, web_page("온라인에 연결되면 질문과 답변이 열립니다"), title="page: Q&A")

    for index, label in enumerate(L.TAB_LABELS):
        for state, suffix in (("normal", ""), ("hover", "_HOVER"), ("selected", "_SELECTED")):
            add(f"IDP_TAB{index}{suffix}", "PNG", *L.TAB_SIZE, tab(label, state), title=f"tab {label} {state}")

    header = [("ABOUT", glyph_info), ("TUTORIAL", glyph_help), ("SETTINGS", glyph_gear),
              ("MINIMISE", glyph_minimise), ("CLOSE", glyph_close)]
    for name, glyph in header:
        for state, suffix in (("normal", ""), ("hover", "_HOVER")):
            add(f"IDP_HEADER_{name}{suffix}", "PNG", 28, 28, icon_button(28, glyph, state, danger=name == "CLOSE"))

    sw, sh = L.SIGN_IN[2], L.SIGN_IN[3]
    add("IDP_SIGNIN", "PNG", sw, sh, button(sw, sh, "로그인", "primary", "normal"))
    add("IDP_SIGNIN_HOVER", "PNG", sw, sh, button(sw, sh, "로그인", "primary", "hover"))
    add("IDP_SIGNOUT", "PNG", sw, sh, button(sw, sh, "로그아웃", "secondary", "normal"))
    add("IDP_SIGNOUT_HOVER", "PNG", sw, sh, button(sw, sh, "로그아웃", "secondary", "hover"))
    add("IDP_NEW_VERSION_BADGE", "PNG", L.NEW_BADGE[2], L.NEW_BADGE[3], badge())
    add("IDP_SIGNIN_VEIL", "PNG", W, H, sign_in_veil(), title="sign-in veil")

    aw, ah = L.ALL_FONTS[2], L.ALL_FONTS[3]
    add("IDP_ALL_FONTS", "PNG", aw, ah, all_fonts(False, "normal"))
    add("IDP_ALL_FONTS_HOVER", "PNG", aw, ah, all_fonts(False, "hover"))
    add("IDP_ALL_FONTS_ON", "PNG", aw, ah, all_fonts(True, "normal"))

    bw, bh = L.SEARCH_BUTTON[2], L.SEARCH_BUTTON[3]
    add("IDP_SEARCH", "PNG", bw, bh, button(bw, bh, "검색", "primary", "normal"))
    add("IDP_SEARCH_HOVER", "PNG", bw, bh, button(bw, bh, "검색", "primary", "hover"))
    lw, lh = L.LIST_LAYOUT[2], L.LIST_LAYOUT[3]
    add("IDP_LIST_LAYOUT", "PNG", lw, lh, layout_button("normal", False))
    add("IDP_LIST_LAYOUT_HOVER", "PNG", lw, lh, layout_button("hover", False))
    add("IDP_LIST_LAYOUT_ALT", "PNG", lw, lh, layout_button("normal", True))
    for name, glyph in (("SIZE_MINUS", glyph_minus), ("SIZE_PLUS", glyph_plus),
                        ("TEXT_COLOUR", glyph_text_colour), ("BACK_COLOUR", glyph_back_colour)):
        add(f"IDP_{name}", "PNG", 24, 24, small_square(glyph, "normal"))
        add(f"IDP_{name}_HOVER", "PNG", 24, 24, small_square(glyph, "hover"))

    rw, rh = L.REMOVE_PACKAGE[2], L.REMOVE_PACKAGE[3]
    add("IDP_REMOVE_PACKAGE", "PNG", rw, rh, button(rw, rh, "패키지 삭제", "danger", "normal"))
    add("IDP_REMOVE_PACKAGE_HOVER", "PNG", rw, rh, button(rw, rh, "패키지 삭제", "danger", "hover"))

    links = ["한바라 타이포그래피", "한바라 회사 소개", "한바라 디자인 블로그", "폰트 이야기 블로그"]
    for index, label in enumerate(links):
        lw, lh = L.SITE_LINKS[index][2], L.SITE_LINKS[index][3]
        add(f"IDP_SITE_LINK{index}", "PNG", lw, lh, site_link(label, "normal"))
        add(f"IDP_SITE_LINK{index}_HOVER", "PNG", lw, lh, site_link(label, "hover"))
    mw, mh = L.MAKER_SITE[2], L.MAKER_SITE[3]
    add("IDP_MAKER_SITE", "PNG", mw, mh, maker_site("normal"))
    add("IDP_MAKER_SITE_HOVER", "PNG", mw, mh, maker_site("hover"))
    cw, ch = L.COMPANION[2], L.COMPANION[3]
    add("IDP_COMPANION", "PNG", cw, ch, button(cw, ch, "Scriblet 실행", "secondary", "normal", 12))
    add("IDP_COMPANION_HOVER", "PNG", cw, ch, button(cw, ch, "Scriblet 실행", "secondary", "hover", 12))
    pw2, ph2 = L.COMPANION_PAGE[2], L.COMPANION_PAGE[3]
    add("IDP_COMPANION_PAGE", "PNG", pw2, ph2, link_button(pw2, ph2, "소개", "normal"))
    add("IDP_COMPANION_PAGE_HOVER", "PNG", pw2, ph2, link_button(pw2, ph2, "소개", "hover"))
