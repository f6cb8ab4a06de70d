// Resource identifiers of GlyphardUpdater.exe.
#pragma once

#define IDI_GLYPHARD_UPDATER 135
