/*
 * Switches between the pages and looks after the two web pages. SelectTab changes the controls and
 * the painted picture at once, but leaves web content and tutorials to posted messages.
 * ShowWebPage does the web part later and checks that its page is still current.
 */
#include "Glyphard/mainwindow/MainWindowPages.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>

#include "Glyphard/res/resource.h"

namespace glyphard {
namespace {

constexpr UINT kFontListFillDelayMs = 100;

}  // namespace

void MainWindowPages::SelectTab(int page) {
    if (page < 0 || page >= kPageCount) return;
    current_ = page;
    HWND window = context_.host.Window();

    if (firstCall_) {
        firstCall_ = false;
        // Only the first SelectTab asks this, so later calls cannot make a tutorial pending again.
        if (context_.host.FirstRun()) std::fill(std::begin(tutorialPending_), std::end(tutorialPending_), true);
    }

    context_.controls.ShowPage(page);
    for (int webPage : {kHomePage, kQuestionsPage}) {
        if (webPage != page) {
            // Hides a host that exists; WebPage never makes one.
            if (WebPageThread* host = WebPage(webPage)) host->Show(false);
        }
    }
    if (page == kHomePage || page == kQuestionsPage) {
        ::PostMessageW(window, kShowWebPageMessage, static_cast<WPARAM>(page), 0);
    }

    if (page == kFontPage) {
        context_.browser.OnFontPageShown();
        // A list that already has rows is kept, so coming back to the page does not start the
        // timer.
        if (ListView_GetItemCount(::GetDlgItem(window, IDC_FONT_LIST)) == 0) {
            context_.host.StartTimer(kFontListFillTimer, kFontListFillDelayMs);
        }
    }

    context_.controls.SelectTab(page);
    context_.painter.SetPage(page);
    ::InvalidateRect(window, nullptr, TRUE);
    // Shown once the page is on screen, not in the middle of the start-up.
    if (tutorialPending_[page]) ::PostMessageW(window, kShowTutorialMessage, static_cast<WPARAM>(page), 0);
}

bool MainWindowPages::TakePendingTutorial(int page) {
    if (page < 0 || page >= static_cast<int>(std::size(tutorialPending_)) || !tutorialPending_[page]) return false;
    // Cleared before returning, so a message posted twice yields true only once.
    tutorialPending_[page] = false;
    return true;
}

WebPageThread* MainWindowPages::WebPage(int page) {
    if (page == kHomePage) return homePage_.get();
    if (page == kQuestionsPage) return faqPage_.get();
    return nullptr;
}

void MainWindowPages::ShowWebPage(int page) {
    // The message was posted, and the user may have changed tabs before it arrived.
    if (page != current_ || (page != kHomePage && page != kQuestionsPage)) return;
    std::unique_ptr<WebPageThread>& host = page == kHomePage ? homePage_ : faqPage_;
    std::wstring& shown = page == kHomePage ? homeAddress_ : faqAddress_;
    const std::wstring address = context_.address(page);
    if (!host) {
        // The browser control is made the first time its page is shown online.
        host = std::make_unique<WebPageThread>();
        if (!host->Start(context_.host.Window(), page == kHomePage ? IDC_HOME_PAGE : IDC_FAQ_PAGE, context_.online)) {
            // An empty pointer lets the next showing try again.
            host.reset();
            return;
        }
    }
    // Shown again (the library reload shows the current page anew): the page stays as it is.
    if (shown != address) {
        // Kept per page, so an unchanged address does not reload it.
        shown = address;
        host->Navigate(address);
    }
    host->Show(true);
}

void MainWindowPages::CloseWebPages() {
    homePage_.reset();
    faqPage_.reset();
}

}  // namespace glyphard
