#pragma once
// The four pages behind the tab buttons (SelectTab): which controls each shows, the embedded
// web pages of the home and questions pages (made on first use when the window is idle, each on
// a thread of its own, shown only online), the font page's start (timer 5 for an empty font
// list) and the tutorials pending on a first start.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "Glyphard/mainwindow/MainWindowControls.h"
#include "Glyphard/mainwindow/MainWindowPainter.h"
#include "Glyphard/mainwindow/WebPageThread.h"
#include "Glyphard/parts/IFontBrowserPart.h"

namespace glyphard {

// Posted to the main window when a page's tutorial is pending; wParam is the page.
inline constexpr UINT kShowTutorialMessage = WM_APP + 0x10;
// Posted to the main window to show a page's web content once the page is on screen; wParam is
// the page. Making the browser control and navigating take a while: the window makes it when
// it is idle.
inline constexpr UINT kShowWebPageMessage = WM_APP + 0x11;

class MainWindowPages {
public:
    struct Context {
        IMainWindowHost& host;
        MainWindowControls& controls;
        MainWindowPainter& painter;
        IFontBrowserPart& browser;
        // The address page 0 or 3 navigates to.
        std::function<std::wstring(int page)> address;
        std::function<bool()> online;
    };

    explicit MainWindowPages(Context context) : context_(std::move(context)) {}

    void SelectTab(int page);
    int Current() const noexcept { return current_; }

    // The tutorial of `page` is no longer pending.
    bool TakePendingTutorial(int page);

    // kShowWebPageMessage: navigates the web page of `page` when it is still shown and online.
    void ShowWebPage(int page);
    // The web page of page 0 or 3, if it was made.
    WebPageThread* WebPage(int page);
    // The web pages go, with their threads (before the window does).
    void CloseWebPages();

private:

    Context context_;
    int current_ = 0;
    bool firstCall_ = true;
    bool tutorialPending_[5] = {};
    std::unique_ptr<WebPageThread> homePage_;
    std::unique_ptr<WebPageThread> faqPage_;
    std::wstring homeAddress_;  // the address each page last navigated to
    std::wstring faqAddress_;
};

}  // namespace glyphard
