#pragma once
// Seam of the settings dialog (button 1107) and the start-with-Windows option, inside the
// dialogs part (dialogs/ShellDialogsPart.h), which also runs the about dialog.
//
// Implemented in Glyphard/dialogs/SettingsDialogPart.cpp.

#include <memory>

#include "Glyphard/parts/IMainWindowHost.h"

namespace glyphard {

class ISettingsDialogPart {
public:
    virtual ~ISettingsDialogPart() = default;

    // Button 1107: run the settings dialog modally (see IShellDialogsPart::RunSettings).
    virtual void RunSettings() = 0;
    // Start-up step 15: apply the start-with-Windows option (AutoStart).
    virtual void ApplyAutoStart() = 0;
};

std::unique_ptr<ISettingsDialogPart> CreateSettingsDialogPart(IMainWindowHost& host);

}  // namespace glyphard
