// Resource identifiers of GlyphardUpdater.exe.
#pragma once

#define IDI_GLYPHARD_UPDATER 135

// The window's skin (bitmaps)
#define IDB_UPDATER_CLOSE_PRESSED 130
#define IDB_UPDATER_BACKGROUND 131
#define IDB_UPDATER_CLOSE 132
#define IDB_UPDATER_CANCEL 133
#define IDB_UPDATER_CANCEL_PRESSED 134
