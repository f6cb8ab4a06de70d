#pragma once
// A main-window host for tests of one page: the window's calls that such a test never looks at
// do nothing. A test host derives from it and implements what the page under test needs.

#include <string>

#include "shell/parts/MainWindowHost.h"

class QuietMainWindowHost : public glyphard::IMainWindowHost {
public:
    bool IsShown() const override { return true; }
    bool FirstRun() const override { return false; }
    void StopTimer(UINT_PTR) override {}
    void ShowSignedIn() override {}
    void ShowSignedOut() override {}
    void SaveSettings() override {}
    void DeactivateAllFonts() override {}
    std::wstring FeedbackPageURL() const override { return {}; }
    std::wstring SubIdPageURL() const override { return {}; }
};
