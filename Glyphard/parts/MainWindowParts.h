#pragma once
// The parts the main window reaches its subsystems through, created together once the window
// exists. Each seam has its own header; each part is implemented in its feature's folder.

#include <memory>

#include "Glyphard/parts/ICompanionPart.h"
#include "Glyphard/parts/IFontBrowserPart.h"
#include "Glyphard/parts/IMainWindowHost.h"
#include "Glyphard/parts/IPackagePart.h"
#include "Glyphard/parts/IShellDialogsPart.h"
#include "Glyphard/parts/ISignInPart.h"
#include "Glyphard/parts/IUpdatePart.h"

namespace glyphard {

struct MainWindowParts {
    std::unique_ptr<IFontBrowserPart> browser;
    std::unique_ptr<ISignInPart> signIn;
    std::unique_ptr<IPackagePart> packages;
    std::unique_ptr<IUpdatePart> update;
    std::unique_ptr<ICompanionPart> companion;
    std::unique_ptr<IShellDialogsPart> dialogs;

    static MainWindowParts Create(IMainWindowHost& host) {
        MainWindowParts parts;
        parts.browser = CreateFontBrowserPart(host);
        parts.signIn = CreateSignInPart(host);
        parts.packages = CreatePackagePart(host);
        parts.update = CreateUpdatePart(host);
        parts.companion = CreateCompanionPart(host);
        parts.dialogs = CreateShellDialogsPart(host);
        return parts;
    }
};

}  // namespace glyphard
