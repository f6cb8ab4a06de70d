#pragma once
// The main window's update part: the update check at start (Glyphard_Update), and the companion
// program and site links of the same seam (buttons 1100, 1103, 1120-1123, WM_USER+5), which
// live in companion/.

#include "companion/CompanionLauncher.h"
#include "shell/parts/UpdatePart.h"

namespace glyphard {

class UpdatePart final : public IUpdatePart {
public:
    explicit UpdatePart(IMainWindowHost& host) : host_(host), companion_(host) {}

    // Online and not started with "noupdate" and UpdateYN "Yes": compares the installed manifest
    // with the offered one and asks about a newer build; Yes starts the updater (true: the
    // program ends; when the updater does not start, the user is told and the start goes on).
    // Then a pending copy of the updater is put in place.
    bool Glyphard_Update() override;
    bool StartUpdater() override;
    bool OnCommand(UINT id, UINT code) override;
    void OnCompanionReady() override { companion_.StartCompanion(); }

private:
    IMainWindowHost& host_;
    CompanionLauncher companion_;
};

}  // namespace glyphard
