"""The skin's palette and geometry: every picture takes its colours and shapes from here."""

BACKGROUND = "#F7F7F7"   # the main window's brush (0xF7F7F7)
SURFACE = "#FFFFFF"      # panels, fields, cards
HOVER = "#EDEDED"        # neutral hover fill
LINE = "#E0E0E0"         # hairlines and panel borders
LINE_STRONG = "#C8C8C8"  # field and control borders
TEXT = "#26282C"         # body text
TEXT_SECONDARY = "#696969"  # labels (the sign-in labels' 0x696969)
TEXT_MUTED = "#9A9DA3"

ACCENT = "#3F6FE0"       # the one accent (the program icon's blue)
ACCENT_HOVER = "#5A85EA"
ACCENT_TINT = "#E8EFFC"
ACCENT_LIGHT = "#8FB0FF"  # accent text on dark surfaces

WARNING = "#DA433C"      # the one warning colour (218, 67, 60)
WARNING_HOVER = "#E35F58"
WARNING_TINT = "#FBEAE9"
WARNING_LIGHT = "#FF8F86"  # warning text on dark surfaces

INK = "#2B2F36"          # dark surface of transient windows (progress, notice, tutorial veil)
INK_LINE = "#3D424B"
INK_DEEP = "#1C1F24"

RADIUS = 5               # the one corner radius (also the main window's 10 x 10 corner ellipse)
STROKE = 1               # the one stroke width

FONT = "Glyphard"
