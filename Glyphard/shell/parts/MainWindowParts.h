#pragma once
// The parts the main window reaches its subsystems through, created together once the window
// exists. Each seam has its own header; until a subsystem is built, its factory returns a part
// that does nothing (shell/parts/Null*.cpp) and pretends nothing.

#include <memory>

#include "FontBrowserPart.h"
#include "MainWindowHost.h"
#include "PackagePart.h"
#include "ShellDialogsPart.h"
#include "SignInPart.h"
#include "UpdatePart.h"

namespace glyphard {

struct MainWindowParts {
    std::unique_ptr<IFontBrowserPart> browser;
    std::unique_ptr<ISignInPart> signIn;
    std::unique_ptr<IPackagePart> packages;
    std::unique_ptr<IUpdatePart> update;
    std::unique_ptr<IShellDialogsPart> dialogs;

    static MainWindowParts Create(IMainWindowHost& host) {
        MainWindowParts parts;
        parts.browser = CreateFontBrowserPart(host);
        parts.signIn = CreateSignInPart(host);
        parts.packages = CreatePackagePart(host);
        parts.update = CreateUpdatePart(host);
        parts.dialogs = CreateShellDialogsPart(host);
        return parts;
    }
};

}  // namespace glyphard
