#pragma once
// The font of the shell dialogs' texts: the interface face at the main window's text height,
// given to every control of a dialog when it opens.

#include <windows.h>

#include "winkit/Gdi.h"

namespace glyphard {

// The dialog keeps the returned font for as long as its controls live.
winkit::FontHandle SetDialogTextFont(HWND dialog);

}  // namespace glyphard
