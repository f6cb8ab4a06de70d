#pragma once
// The main window's companion part: the companion program (button 1100, WM_USER+5) and the
// site links (1103, 1120-1123).

#include "Glyphard/companion/CompanionLauncher.h"
#include "Glyphard/parts/ICompanionPart.h"

namespace glyphard {

class CompanionPart final : public ICompanionPart {
public:
    explicit CompanionPart(IMainWindowHost& host) : host_(host), companion_(host) {}

    bool OnCommand(UINT id, UINT code) override;
    void OnCompanionReady() override { companion_.StartCompanion(); }

private:
    IMainWindowHost& host_;
    CompanionLauncher companion_;
};

}  // namespace glyphard
