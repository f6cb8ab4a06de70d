#pragma once
// Seam of the settings dialog (button 1107, the start-with-Windows option) and the about dialog
// (button 1105).
//
// Implemented in Glyphard/dialogs/ (CreateShellDialogsPart): the about dialog there, the
// settings dialog through its own seam, SettingsDialogPart.h.

#include <windows.h>

#include <memory>

#include "Glyphard/parts/IMainWindowHost.h"

namespace glyphard {

// The about dialog's result when the user asked for the update: the window starts
// GlyphardUpdater.exe and ends without the close sequence.
inline constexpr INT_PTR kAboutStartsUpdater = -123;

class IShellDialogsPart {
public:
    virtual ~IShellDialogsPart() = default;

    // Button 1107: run the settings dialog modally; it saves "Config.cfg" and updates
    // TheAppState().profile. The window then applies AlwaysOnTop, repaints the font list and,
    // when ActiveType changed, tells the font browser.
    virtual void RunSettings() = 0;
    // Button 1105: run the about dialog modally and return its result.
    virtual INT_PTR RunAbout() = 0;
    // Start-up step 15: apply the start-with-Windows option (AutoStart).
    virtual void ApplyAutoStart() = 0;
};

std::unique_ptr<IShellDialogsPart> CreateShellDialogsPart(IMainWindowHost& host);

}  // namespace glyphard
