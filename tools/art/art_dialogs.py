"""Dialogs: sign-in, settings, about, the service notice, package installation and its options,
and the tutorial pages laid over the main window."""
import layout as L
import palette as P
from pictures import add
from svgkit import centred_text, circle, hline, outline, path, rect, shadow_card, svg, text
from widgets import (button, estimate_width, glyph_check, glyph_close, glyph_gear, glyph_info, icon_button, link_button,
                     logo)


def card(w, h, radius=P.RADIUS):
    """The face of every dialog: white, one hairline border, the given corner radius."""
    return [rect(0, 0, w, h, P.SURFACE, radius=radius), outline(0, 0, w, h, P.LINE_STRONG, radius=radius)]


def title_row(w, title, glyph=None, x=16, y=22):
    body = []
    if glyph is not None:
        body.append(glyph)
        x += 26
    body.append(text(x, y, title, 15, P.TEXT, "bold"))
    return body


def login_background():
    w, h = L.LOGIN_SIZE
    fx, fy, fw, fh = L.LOGIN_FIELDS
    body = card(w, h) + title_row(w, "로그인", logo(14, 11, 20))
    body += [rect(fx, fy, fw, fh, P.SURFACE), outline(fx, fy, fw, fh, P.LINE_STRONG),
             hline(fx + 1, fx + fw - 1, fy + fh // 2, P.LINE),
             hline(16, w - 16, 134, P.LINE)]
    return svg(w, h, body)


def auto_login(checked):
    w, h = L.AUTO_LOGIN[2], L.AUTO_LOGIN[3]
    box = 13
    y = (h - box) // 2
    body = [rect(0, 0, w, h, P.SURFACE, radius=0)]
    if checked:
        body += [rect(0, y, box, box, P.ACCENT, radius=3), glyph_check(6.5, y + 6.5, "#FFFFFF", 0.85)]
    else:
        body += [rect(0, y, box, box, P.SURFACE, radius=3), outline(0, y, box, box, P.LINE_STRONG, radius=3)]
    body.append(text(19, h / 2, "자동 로그인", 12, P.TEXT_SECONDARY))
    return svg(w, h, body)


def title_picture(label, glyph):
    w, h = 170, 24
    return svg(w, h, [glyph(9, 12, P.ACCENT), text(24, 12, label, 15, P.TEXT, "bold")])


def settings_background():
    w, h = L.SETTINGS_SIZE
    body = card(w, h) + [hline(0, w, 44, P.LINE)]
    for x, y, rw, rh in L.SETTINGS_ROWS[:-1]:
        body.append(hline(x, x + rw, y + rh + 2, P.LINE))
    body.append(text(20, h - 16, "바꾼 설정은 곧바로 저장됩니다.", 11, P.TEXT_MUTED))
    return svg(w, h, body)


def about_background():
    w, h = L.ABOUT_SIZE
    body = card(w, h) + [hline(0, w, 44, P.LINE)]
    for x, y, rw, rh in L.ABOUT_ROWS:
        body.append(rect(x, y, 84, rh, P.BACKGROUND, radius=3))
    body.append(hline(20, w - 20, 202, P.LINE))
    body.append(logo(20, 212, 26))
    body.append(text(54, 225, "Glyphard", 13, P.TEXT, "bold"))
    return svg(w, h, body)


def popup_background():
    w, h = L.POPUP_SIZE
    bx, by, bw, bh = L.POPUP_BROWSER
    cx, cy, cw, ch = L.POPUP_CLOSE_AREA
    body = [rect(0, 0, w, h, P.SURFACE, radius=0), outline(0, 0, w, h, P.LINE_STRONG, radius=0),
            logo(12, 9, 16), text(34, 17, "공지사항", 13, P.TEXT, "bold"),
            glyph_close(cx + cw / 2, cy + ch / 2, P.TEXT_SECONDARY, 4),
            rect(bx - 1, by - 1, bw + 2, bh + 2, P.BACKGROUND, radius=0), outline(bx - 1, by - 1, bw + 2, bh + 2, P.LINE, radius=0),
            centred_text(bx, by + bh / 2 - 12, bw, 20, "공지사항을 불러오는 중입니다", 13, P.TEXT_SECONDARY),
            centred_text(bx, by + bh / 2 + 10, bw, 18, "내용을 읽은 뒤 승인 또는 종료를 눌러 주세요.", 12, P.TEXT_MUTED),
            text(12, 348, "승인하면 Glyphard를 다시 시작합니다.", 11, P.TEXT_MUTED)]
    return svg(w, h, body)


def install_background():
    w, h = L.INSTALL_SIZE
    px, py, pw, ph = L.INSTALL_PICTURE
    cx, cy, cw, ch = L.INSTALL_CLOSE
    gx, gy, gw, gh = L.INSTALL_PROGRESS
    body = card(w, h, radius=0) + [
        logo(22, 15, 20), text(50, 25, "패키지 설치", 15, P.TEXT, "bold"),
        glyph_close(cx + cw / 2, cy + ch / 2, P.TEXT_SECONDARY),
        outline(px - 1, py - 1, pw + 2, ph + 2, P.LINE, radius=0),
        text(22, 182, "패키지", 12, P.TEXT_SECONDARY),
        hline(22, w - 22, 200, P.LINE),
        text(22, 222, "설치를 누르면 라이선스를 확인한 뒤", 12, P.TEXT),
        text(22, 242, "패키지의 폰트를 내 폰트 라이브러리에 넣습니다.", 12, P.TEXT),
        text(22, 270, "설치한 폰트는 Glyphard의 폰트 탭에서 켜고 끌 수 있습니다.", 12, P.TEXT_SECONDARY),
        text(22, 290, "폰트 정보와 라이선스는 한바라 홈페이지에서 볼 수 있습니다.", 12, P.TEXT_SECONDARY),
        rect(gx, gy, gw, gh, P.BACKGROUND, radius=gh / 2), outline(gx, gy, gw, gh, P.LINE, radius=gh / 2)]
    return svg(w, h, body)


def install_placeholder():
    w, h = L.INSTALL_PICTURE[2], L.INSTALL_PICTURE[3]
    body = [rect(0, 0, w, h, P.ACCENT_TINT, radius=0),
            text(24, 50, "가나다 Aa", 34, P.ACCENT, "bold"),
            text(26, 84, "Glyphard 폰트 패키지", 12, P.TEXT_SECONDARY),
            logo(w - 60, 26, 40)]
    return svg(w, h, body)


def options_background():
    w, h = L.OPTIONS_SIZE
    body = card(w, h, radius=0) + [text(20, 24, "폰트등록 옵션 선택", 15, P.TEXT, "bold"), hline(0, w, 46, P.LINE)]
    for y in (58, 110):
        body += [rect(16, y, w - 32, 44, P.BACKGROUND), outline(16, y, w - 32, 44, P.LINE)]
    body.append(hline(0, w, 166, P.LINE))
    return svg(w, h, body)


# Tutorial: a dark veil over the main window with the explained places cut out.
def tutorial(page):
    w, h = L.MAIN_SIZE
    holes, notes = TUTORIAL_PAGES[page]
    veil = f"M0 0H{w}V{h}H0Z"
    for x, y, hw, hh in holes:
        x, y, hw, hh = x - 4, y - 4, hw + 8, hh + 8
        r = P.RADIUS
        veil += (f"M{x + r} {y}H{x + hw - r}A{r} {r} 0 0 1 {x + hw} {y + r}V{y + hh - r}"
                 f"A{r} {r} 0 0 1 {x + hw - r} {y + hh}H{x + r}A{r} {r} 0 0 1 {x} {y + hh - r}V{y + r}"
                 f"A{r} {r} 0 0 1 {x + r} {y}Z")
    body = [f'<path d="{veil}" fill="{P.INK}" fill-opacity="0.80" fill-rule="evenodd"/>\n']
    for x, y, hw, hh in holes:
        body.append(outline(x - 4, y - 4, hw + 8, hh + 8, P.ACCENT_LIGHT))
    for (tx, ty, title, lines, anchor) in notes:
        if not title:
            continue
        # Each note sits on its own dark card, so it reads over the veil and over a cut-out alike.
        width = max([estimate_width(title, 15)] + [estimate_width(line, 12) for line in lines]) + 32
        height = 40 + 18 * len(lines)
        left = {"start": tx - 16, "middle": tx - width / 2, "end": tx - width + 16}[anchor]
        left, top = round(left), round(ty - 22)
        body += [rect(left, top, round(width), height, P.INK, opacity=0.96),
                 outline(left, top, round(width), height, P.ACCENT_LIGHT)]
        body.append(text(tx, ty, title, 15, "#FFFFFF", "bold", anchor))
        for i, line in enumerate(lines):
            body.append(text(tx, ty + 22 + 18 * i, line, 12, "#D5D9E0", anchor=anchor))
    body += [rect(w // 2 - 110, h - 46, 220, 28, "#FFFFFF", opacity=0.12),
             centred_text(w // 2 - 110, h - 46, 220, 28, "화면을 누르면 도움말이 닫힙니다", 12, "#FFFFFF")]
    return svg(w, h, body)


def _span(a, b):
    """The smallest box around two layout boxes."""
    x, y = min(a[0], b[0]), min(a[1], b[1])
    return (x, y, max(a[0] + a[2], b[0] + b[2]) - x, max(a[1] + a[3], b[1] + b[3]) - y)


TUTORIAL_PAGES = {
    0: ([_span(L.TABS[0], L.TABS[3]), _span(L.SIGN_IN, L.CLOSE)],
        [(188, 88, "페이지", ["홈, 폰트, 패키지, 질문과 답변 사이를 오갑니다."], "start"),
         (792, 88, "로그인과 창 단추", ["로그인하면 계정의 폰트를 내려받습니다.", "정보 · 도움말 · 환경 설정 · 숨기기 · 종료"], "end"),
         (410, 300, "홈", ["한바라의 새 소식과 추천 폰트를 봅니다.", "온라인일 때 열립니다."], "middle")]),
    1: ([L.TREE, L.FONT_LIST, L.PREVIEW_BOX],
        [(528, 290, "폰트 목록", ["체크 상자로 폰트를 켜고 끕니다.", "켠 폰트는 모든 프로그램에서 쓸 수 있습니다."], "middle"),
         (126, 380, "그룹과 패키지", ["패키지를 고르면 목록에", "그 패키지의 폰트가 나옵니다."], "middle"),
         (528, 478, "미리보기", ["글을 써 보고 크기와 색을 바꿔 봅니다."], "middle")]),
    2: ([L.PACKAGE_LIST, L.REMOVE_PACKAGE],
        [(410, 250, "설치한 패키지", ["폰트 패키지 파일로 설치한 패키지가 여기에 나옵니다."], "middle"),
         (670, 506, "패키지 삭제", ["고른 패키지와 그 폰트를 지웁니다."], "end")]),
    3: ([L.WEB_PAGE, _span(L.SITE_LINKS[0], L.SITE_LINKS[3])],
        [(410, 250, "질문과 답변", ["자주 묻는 질문과 답변을 봅니다.", "온라인일 때 열립니다."], "middle"),
         (410, 440, "한바라 사이트", ["아래 단추로 한바라의 사이트를 엽니다."], "middle")]),
    4: ([],
        [(410, 200, "Glyphard에 오신 것을 환영합니다", [
            "1. 로그인하면 계정의 폰트 목록을 내려받습니다.",
            "2. 폰트 탭에서 쓰고 싶은 폰트를 켭니다.",
            "3. 켠 폰트는 모든 프로그램의 글꼴 목록에 나옵니다.",
            "4. 끄거나 Glyphard를 종료하면 폰트가 해제됩니다."], "middle")]),
}


def register():
    w, h = L.LOGIN_SIZE
    add("IDP_LOGIN_BACKGROUND", "PNG", w, h, login_background(), title="sign-in")
    bw, bh = L.LOGIN_BUTTON[2], L.LOGIN_BUTTON[3]
    add("IDP_LOGIN_BUTTON", "PNG", bw, bh, button(bw, bh, "로그인", "primary", "normal"))
    add("IDP_LOGIN_BUTTON_HOVER", "PNG", bw, bh, button(bw, bh, "로그인", "primary", "hover"))
    for name, box, label in (("FIND_ID", L.FIND_ID, "아이디 찾기"), ("FIND_PASSWORD", L.FIND_PASSWORD, "비밀번호 찾기")):
        add(f"IDP_{name}", "PNG", box[2], box[3], link_button(box[2], box[3], label, "normal", anchor="end"))
        add(f"IDP_{name}_HOVER", "PNG", box[2], box[3], link_button(box[2], box[3], label, "hover", anchor="end"))
    aw, ah = L.AUTO_LOGIN[2], L.AUTO_LOGIN[3]
    add("IDB_AUTO_LOGIN_CHECKED", "BMP24", aw, ah, auto_login(True))
    add("IDB_AUTO_LOGIN_UNCHECKED", "BMP24", aw, ah, auto_login(False))

    cw, ch = L.DIALOG_CLOSE
    add("IDP_DIALOG_CLOSE", "PNG", cw, ch, icon_button(cw, lambda x, y, c: glyph_close(x, y, c, 4), "normal"))
    add("IDP_DIALOG_CLOSE_HOVER", "PNG", cw, ch, icon_button(cw, lambda x, y, c: glyph_close(x, y, c, 4), "hover", danger=True))

    add("IDP_SETTINGS_BACKGROUND", "PNG", *L.SETTINGS_SIZE, settings_background(), title="settings")
    add("IDP_SETTINGS_TITLE", "PNG", 170, 24, title_picture("환경 설정", glyph_gear))
    add("IDP_ABOUT_BACKGROUND", "PNG", *L.ABOUT_SIZE, about_background(), title="about")
    add("IDP_ABOUT_TITLE", "PNG", 170, 24, title_picture("Glyphard 정보", glyph_info))
    uw, uh = L.ABOUT_UPDATE[2], L.ABOUT_UPDATE[3]
    add("IDP_ABOUT_UPDATE", "PNG", uw, uh, button(uw, uh, "업데이트", "primary", "normal", 12))
    add("IDP_ABOUT_UPDATE_HOVER", "PNG", uw, uh, button(uw, uh, "업데이트", "primary", "hover", 12))

    add("IDP_MESSAGE_OK", "PNG", 72, 28, button(72, 28, "확인", "primary", "normal", 12))
    add("IDP_MESSAGE_OK_HOVER", "PNG", 72, 28, button(72, 28, "확인", "primary", "hover", 12))
    add("IDB_POPUP_BACKGROUND", "BMP24", *L.POPUP_SIZE, popup_background(), title="service notice")
    pw, ph = L.POPUP_APPROVE[2], L.POPUP_APPROVE[3]
    add("IDP_POPUP_APPROVE", "PNG", pw, ph, button(pw, ph, "승인", "primary", "normal", 12))
    add("IDP_POPUP_APPROVE_HOVER", "PNG", pw, ph, button(pw, ph, "승인", "primary", "hover", 12))
    add("IDP_POPUP_CLOSE", "PNG", pw, ph, button(pw, ph, "종료", "secondary", "normal", 12))
    add("IDP_POPUP_CLOSE_HOVER", "PNG", pw, ph, button(pw, ph, "종료", "secondary", "hover", 12))

    add("IDB_INSTALL_BACKGROUND", "BMP24", *L.INSTALL_SIZE, install_background(), title="package installation")
    add("IDB_INSTALL_PLACEHOLDER", "BMP24", L.INSTALL_PICTURE[2], L.INSTALL_PICTURE[3], install_placeholder())
    for name, box, label, style in (("INSTALL_WEB1", L.INSTALL_WEB1, "한바라 폰트", "secondary"),
                                    ("INSTALL_WEB2", L.INSTALL_WEB2, "자세히 보기", "secondary"),
                                    ("INSTALL_BUTTON", L.INSTALL_BUTTON, "설치", "primary")):
        add(f"IDB_{name}", "BMP24", box[2], box[3], button(box[2], box[3], label, style, "normal", 12))
        add(f"IDB_{name}_PRESSED", "BMP24", box[2], box[3], button(box[2], box[3], label, style, "pressed", 12))
    add("IDB_OPTIONS_BACKGROUND", "BMP24", *L.OPTIONS_SIZE, options_background(), title="registration options")

    w, h = L.MAIN_SIZE
    for page, name in ((0, "HOME"), (1, "FONTS"), (2, "PACKAGES"), (3, "FAQ"), (4, "WELCOME")):
        add(f"IDP_TUTORIAL_{name}", "PNG", w, h, tutorial(page), title=f"tutorial page {page}")
