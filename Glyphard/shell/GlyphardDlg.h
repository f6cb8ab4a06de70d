#pragma once
// The main window. Constructing it loads the profile and the registry settings, starts the
// log and raises the process priority; its initialisation applies the first-start rule.

#include <windows.h>

#include "winkit/Dialog.h"
#include "winkit/Handles.h"

namespace glyphard {

class CGlyphardDlg final : public winkit::Dialog {
public:
    explicit CGlyphardDlg(HINSTANCE instance);

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL OnInitDialog();

    winkit::IconHandle bigIcon_;
    winkit::IconHandle smallIcon_;
    bool firstRun_ = false;  // the registry's First2 was "Yes" at this start
};

}  // namespace glyphard
