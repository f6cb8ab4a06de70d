#pragma once
// The main window's dialogs part: the about dialog here, the settings dialog through its own
// seam (parts/ISettingsDialogPart.h).

#include <memory>

#include "Glyphard/dialogs/VersionInfoDlg.h"
#include "Glyphard/parts/ISettingsDialogPart.h"
#include "Glyphard/parts/IShellDialogsPart.h"

namespace glyphard {

class ShellDialogsPart final : public IShellDialogsPart {
public:
    explicit ShellDialogsPart(IMainWindowHost& host);

    void RunSettings() override { settings_->RunSettings(); }
    INT_PTR RunAbout() override;
    void ApplyAutoStart() override { settings_->ApplyAutoStart(); }

private:
    IMainWindowHost& host_;
    std::unique_ptr<ISettingsDialogPart> settings_;
    // Made when first opened (its picture is decoded then, not at the program's start) and kept
    // for the rest of the run.
    std::unique_ptr<CVersionInfoDlg> about_;
};

}  // namespace glyphard
