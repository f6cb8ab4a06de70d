// The main window's timers: keep-alive (1), the icon's retry (3), the deferred save (4), the
// filling of an empty font list (5), the close's last-resort wait for a library action, the web
// page made when the window is idle, and the progress window of work that goes on.
#include "Glyphard/mainwindow/GlyphardDlg.h"
#include "Glyphard/mainwindow/MainWindowTimerIds.h"

namespace glyphard {

void CGlyphardDlg::OnTimer(UINT_PTR id) {
    switch (id) {
    case kKeepAliveTimer:
        parts_.signIn->OnKeepAliveTimer();
        return;
    case kTrayRetryTimer:
        tray_.OnRetryTimer();
        return;
    case kDeferredSaveTimer:
        OnDeferredSaveTimer();
        return;
    case kFontListFillTimer:
        StopTimer(kFontListFillTimer);
        parts_.browser->FillFontList();
        return;
    case kCloseWaitTimer:
        OnCloseWaitTimer();
        return;
    case ProgressWindowView::kShowTimer:
        progressView_.ShowIfStillOpen();
        return;
    case kWebPageTimer:
        if (!slices_.Idle()) return;  // tried again at the next tick
        StopTimer(kWebPageTimer);
        if (!isClosing_) pages_->ShowWebPage(pages_->Current());
        return;
    default:
        return;
    }
}

}  // namespace glyphard
