#include "Glyphard/dialogs/ShellDialogsPart.h"

namespace glyphard {

ShellDialogsPart::ShellDialogsPart(IMainWindowHost& host) : host_(host), settings_(CreateSettingsDialogPart(host)) {}

INT_PTR ShellDialogsPart::RunAbout() {
    if (!about_) {
        IMainWindowHost& host = host_;
        about_ = std::make_unique<CVersionInfoDlg>([&host] { return host.Window(); },
                                                   [&host] { return host.SaveEverythingNow(); });
    }
    return about_->DoModal();
}

std::unique_ptr<IShellDialogsPart> CreateShellDialogsPart(IMainWindowHost& host) {
    return std::make_unique<ShellDialogsPart>(host);
}

}  // namespace glyphard
