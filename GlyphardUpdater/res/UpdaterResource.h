// Resource identifiers of GlyphardUpdater.exe.
#pragma once

#define IDD_GLYPHARD_UPDATER 102
#define IDI_GLYPHARD_UPDATER 135

// The window's skin (bitmaps)
#define IDB_UPDATER_CLOSE_PRESSED 130
#define IDB_UPDATER_BACKGROUND 131
#define IDB_UPDATER_CLOSE 132
#define IDB_UPDATER_CANCEL 133
#define IDB_UPDATER_CANCEL_PRESSED 134

// The interface typeface (resource type "GHFONT"), as in Glyphard.exe.
#define IDR_INTERFACE_FONT 373

// Controls of the window
#define IDC_OVERALL_PROGRESS 1001
#define IDC_FILE_PROGRESS 1002
#define IDC_FILE_NAME 1007
#define IDC_FILE_COUNT 1008
#define IDC_BYTE_COUNT 1009
