"""Pixel layout of the skinned windows: where the art puts each control's place.

The pictures are drawn around these rectangles, and the generator writes them to SkinLayout.h
so that the windows place their controls on exactly the same pixels. (x, y, width, height) in
client coordinates.
"""

MAIN_SIZE = (820, 580)
MAIN_HEADER_HEIGHT = 56
MAIN_FOOTER_TOP = 536

# Header: logo, tabs, status, sign-in and the window buttons.
TAB_SIZE = (84, 32)
TABS = [(188 + i * 88, 12, *TAB_SIZE) for i in range(4)]          # 1111..1114
TAB_LABELS = ["홈", "폰트", "패키지", "질문과 답변"]
WINDOW_BUTTON = 28
_right = MAIN_SIZE[0] - 12
CLOSE = (_right - 28, 14, 28, 28)                                   # 1109
MINIMISE = (_right - 58, 14, 28, 28)                                # 1108
SETTINGS = (_right - 98, 14, 28, 28)                                # 1107
TUTORIAL = (_right - 128, 14, 28, 28)                               # 1106
ABOUT = (_right - 158, 14, 28, 28)                                  # 1105
NEW_BADGE = (ABOUT[0] + 15, 5, 30, 14)                              # PNG 411, on the about button's corner
SIGN_IN = (ABOUT[0] - 88, 14, 76, 28)                               # 1060
STATUS = (SIGN_IN[0] - 168, 20, 160, 16)                            # 1128

# Pages (y from the header's line to the footer).
PAGE = (0, MAIN_HEADER_HEIGHT, MAIN_SIZE[0], MAIN_FOOTER_TOP - MAIN_HEADER_HEIGHT)
WEB_PAGE = (16, 72, 788, 404)                                       # 1016, 1026
SITE_LINKS = [(16 + i * 200, 488, 188, 36) for i in range(4)]       # 1120..1123

# Font page.
ALL_FONTS = (16, 72, 220, 32)                                       # 1110
TREE = (16, 112, 220, 412)                                          # 1031
SEARCH_FIELD = (252, 72, 448, 32)
SEARCH_EDIT = (282, 79, 410, 18)                                    # 1025
SEARCH_BUTTON = (708, 72, 64, 32)                                   # 1116
LIST_LAYOUT = (780, 72, 24, 32)                                     # 1127
FONT_LIST = (252, 112, 552, 252)                                    # 1002
PREVIEW_LABEL = (252, 378, 120, 24)
SIZE_MINUS = (612, 378, 24, 24)                                     # 1129
SIZE_FIELD = (640, 378, 56, 24)
SIZE_EDIT = (645, 381, 28, 18)                                      # 1076
SIZE_UNIT = (675, 381, 18, 18)                                      # static "pt", 1068
SIZE_PLUS = (700, 378, 24, 24)                                      # 1130
TEXT_COLOUR = (748, 378, 24, 24)                                    # 1118
BACK_COLOUR = (780, 378, 24, 24)                                    # 1119
PREVIEW_BOX = (252, 412, 552, 112)
PREVIEW_EDIT = (260, 418, 536, 100)                                 # 1023

# Package page.
PACKAGE_LIST = (16, 72, 788, 404)                                   # 1007
REMOVE_PROGRESS = (16, 500, 560, 12)                                # 1019
REMOVE_PACKAGE = (684, 488, 120, 36)                                # 1070

# Footer.
MAKER_SITE = (16, 546, 96, 24)                                      # 1115
COMPANION = (MAIN_SIZE[0] - 16 - 60 - 8 - 120, 544, 120, 28)        # 1100
COMPANION_PAGE = (MAIN_SIZE[0] - 16 - 60, 544, 60, 28)              # 1103

# Sign-in dialog (template 133): controls at the places its template gives.
LOGIN_SIZE = (300, 176)
LOGIN_FIELDS = (52, 54, 132, 53)        # one box around both edits (1002 at 58,58 and 1003 at 58,85)
LOGIN_BUTTON = (206, 58, 64, 45)        # 1066: right edge 30 from the right, top 58
FIND_PASSWORD = (186, 143, 84, 20)      # 1063: right edge with 1066, top 40 below its bottom
FIND_ID = (113, 143, 68, 20)            # 1062: right edge 5 left of 1063
AUTO_LOGIN = (58, 110, 80, 19)          # bitmaps 145/146

DIALOG_CLOSE = (20, 20)                 # PNG 403/404; right edge 10 from the right, top 5

SETTINGS_SIZE = (300, 230)
SETTINGS_ROWS = [(20, 60 + i * 34, 260, 28) for i in range(4)]     # 1071..1074

ABOUT_SIZE = (440, 252)                 # wide enough for the copyright line in one row
ABOUT_ROWS = [(20, 60 + i * 28, 400, 24) for i in range(5)]        # label at 30, value at 116
ABOUT_UPDATE = (344, 212, 76, 26)       # 1070

PROGRESS_SIZE = (360, 140)
PROGRESS_TRACK = (320, 20)              # PNG 462 / 463 (drawn scaled by 0.9 and 0.5)

POPUP_SIZE = (500, 364)
POPUP_BROWSER = (12, 34, 476, 298)
POPUP_APPROVE = (316, 338, 80, 20)
POPUP_CLOSE = (408, 338, 80, 20)
POPUP_CLOSE_AREA = (480, 4, 14, 14)

NOTICE_SIZE = (200, 30)

INSTALL_SIZE = (420, 388)
INSTALL_PICTURE = (22, 58, 376, 108)
INSTALL_CLOSE = (388, 15, 18, 18)
INSTALL_WEB1 = (76, 330, 90, 26)
INSTALL_WEB2 = (172, 330, 90, 26)
INSTALL_BUTTON = (303, 330, 84, 26)
INSTALL_PROGRESS = (21, 361, 366, 11)

OPTIONS_SIZE = (320, 212)

UPDATER_SIZE = (414, 300)
UPDATER_BARS = [(24, 82, 366, 7), (24, 133, 366, 7)]
UPDATER_TEXTS = [(178, 204, 200, 20), (178, 234, 200, 20), (178, 264, 200, 20)]
UPDATER_CLOSE = (20, 20)
UPDATER_CANCEL = (313, 157, 77, 28)

# Package installation: the licence dialog (364) and the registration options (365).
LICENSE_SIZE = (460, 420)
LICENSE_TEXT = (20, 80, 420, 262)
LICENSE_DECLINE = (260, 372, 84, 28)
LICENSE_AGREE = (356, 372, 84, 28)
OPTIONS_ALL = (28, 62, 264, 18)
OPTIONS_USER = (28, 114, 264, 18)
OPTIONS_OK = (120, 176, 80, 26)
