#!/usr/bin/env python3
"""The web pages of the local service: each page of pages/ in the common frame, with the one
style sheet inlined and filled from the skin's palette, so a page needs nothing from elsewhere.

    make_pages.py OUT_FOLDER     writes OUT_FOLDER/NAME.html for every page
"""
import os
import string
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
import palette  # noqa: E402  (tools/art owns the colours)

# page -> (title, body class); the service maps its addresses to these names.
PAGES = {
    "home": ("Glyphard 홈", "home"),
    "faqs": ("질문과 답변", "faqs"),
    "notice": ("공지사항", "notice"),
    "agreed": ("공지사항", "message"),
    "account": ("아이디·비밀번호 찾기", "message page"),
}

def read(name):
    with open(os.path.join(HERE, "pages", name), encoding="utf-8") as source:
        return source.read()


def style():
    colours = {name: value for name, value in vars(palette).items() if name.isupper()}
    return string.Template(read("style.css")).substitute(colours).strip()


def build(out):
    os.makedirs(out, exist_ok=True)
    frame = string.Template(read("frame.html"))
    sheet = style()
    for name, (title, kind) in PAGES.items():
        page = frame.substitute(title=title, kind=kind, style=sheet, body=read(name + ".html").strip())
        with open(os.path.join(out, name + ".html"), "w", encoding="utf-8", newline="\n") as target:
            target.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(sys.argv[1])
