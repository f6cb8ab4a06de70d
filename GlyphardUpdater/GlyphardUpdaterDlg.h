#pragma once
// The updater's window (template 102): the skin's background with two progress bars (the whole
// release 1001, the current file 1002), three lines of text (file 1007, files 1008, bytes 1009)
// and two cancel buttons drawn by the window itself (the close mark in the top-right corner and
// "취소"). It moves when dragged, ignores Escape, Enter and Alt+F4, and closes only when the
// work has ended; closing restarts the main program with "noupdate".

#include <windows.h>

#include <memory>
#include <string>

#include "GlyphardUpdater/FlatProgressBar.h"
#include "GlyphardUpdater/UpdateThread.h"
#include "GlyphardUpdater/UpdateView.h"
#include "winkit/Dialog.h"
#include "winkit/Gdi.h"
#include "winkit/Handles.h"

namespace glyphard::updater {

class CGlyphardUpdaterDlg final : public winkit::Dialog, private IUpdateView {
public:
    explicit CGlyphardUpdaterDlg(std::wstring programFolder);
    ~CGlyphardUpdaterDlg() override;

    INT_PTR DoModal();

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The pressed-button marker of each cancel area.
    enum Pressed { kNone = 0, kFirstButton = 4, kSecondButton = 5 };
    struct CancelButton {
        RECT area{};
        winkit::BitmapHandle normal;
        winkit::BitmapHandle pressed;
        bool showsPressed = false;
    };

    BOOL OnInitDialog();
    void LayOut();
    void Paint(HDC dc);
    void OnLeftButtonDown(POINT point);
    void OnLeftButtonUp(POINT point);
    int ButtonAt(POINT point) const;
    void ShowPressed(int button, bool pressed);
    void OnWorkDone();
    void RestartMainProgram() const;

    // IUpdateView (worker thread)
    void ShowStatus(const std::wstring& text) override;
    void ShowProgress(const common::update::ProgressView& view) override;
    void ResetFileBar() override;
    void ResetOverallBar() override;

    std::wstring folder_;
    std::unique_ptr<UpdateThread> worker_;
    FlatProgressBar bars_[2];
    winkit::BitmapHandle background_;
    SIZE size_{};
    CancelButton buttons_[2];
    int pressed_ = kNone;
    bool workDone_ = false;
    winkit::IconHandle bigIcon_;
    winkit::IconHandle smallIcon_;
    winkit::FontHandle font_;
    winkit::BrushHandle textBrush_;
    HANDLE typeface_ = nullptr;
};

}  // namespace glyphard::updater
