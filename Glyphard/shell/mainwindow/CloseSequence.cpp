// What happens when the main window closes: the question, the release of every font and the
// saves (WM_CLOSE); hiding instead of closing (SC_CLOSE); and the end of the Windows session.
#include <windows.h>
#include <commctrl.h>

#include "GlyphardDlg.h"
#include "activation/CompanionFonts.h"
#include "log/Log.h"
#include "online/PumpMessages.h"
#include "resource.h"

namespace glyphard {
namespace {

constexpr wchar_t kExitQuestion[] = L"Glyphard 종료시 등록된 폰트가 해제 됩니다.\r\n\r\n종료하시겠습니까?";
constexpr wchar_t kExitCaption[] = L"확인";
constexpr int kCloseWithoutSaving = -1;

}  // namespace

// The close code is the message's wParam: 0 when the user closes (the question is asked),
// -1 to end without saving or releasing anything, any other value to close without asking.
void CGlyphardDlg::OnClose(WPARAM wParam) {
    if (isClosing_) return;  // a second request while the first one runs
    const int closeCode = static_cast<int>(wParam);
    if (closeCode == 0 &&
        ::MessageBoxW(Window(), kExitQuestion, kExitCaption, MB_YESNO | MB_TOPMOST) != IDYES) {
        return;
    }
    isClosing_ = true;
    parts_.browser->OnClosing();

    ReleaseCompanionFonts(fontTable_);
    SaveSettings();
    if (parts_.signIn->IsSignedIn()) parts_.signIn->SignOutAtService();
    if (closeCode != kCloseWithoutSaving) {
        SaveLibraryNow();
        ReleaseAllFonts(true, closeCode != 0);
    }
    parts_.browser->ClearTree();
    parts_.packages->ClearList();
    tray_.Remove();
    WriteLog(L"[CGlyphardDlg::OnClose] GH Exited");
    // Posted only now, so that the progress window could still paint while the fonts went.
    ::PostQuitMessage(0);
    EndMainWindow(0);
}

void CGlyphardDlg::OnSysCommandClose() {
    // The taskbar's menu may have queued a second close command: one hide is enough.
    MSG pending;
    ::PeekMessageW(&pending, Window(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE);
    SetShown(false);
}

// Log-off and shutdown: no question, no saves; the fonts go and the icon with them.
void CGlyphardDlg::EndSession() {
    if (sessionEnded_) return;
    sessionEnded_ = true;
    parts_.browser->OnClosing();
    if (parts_.signIn->IsSignedIn()) parts_.signIn->SignOutAtService();
    ReleaseAllFonts(false, true);
    tray_.Remove();
}

void CGlyphardDlg::DeactivateAllFonts() { ReleaseAllFonts(true, false); }

void CGlyphardDlg::ReleaseAllFonts(bool showProgress, bool closeCodeNonZero) {
    const auto total = library_.m_mPackageFont.size() + library_.m_piece.m_mPieceFontActive.size();
    const bool withProgress = showProgress && total > 0;
    if (withProgress) {
        const bool shown = isShown_.load();
        progressView_.SetFillsFromLeft(!closeCodeNonZero);
        progressView_.SetRange(0, static_cast<int>(total));
        progressView_.SetTitle(shown ? L"폰트를 해제 합니다." : L"폰트 해제");
        progressView_.OpenProgress(shown);
    }
    registration_->UnregisterAll(withProgress ? &progressView_ : nullptr, [] { PumpMessages(); });
    if (withProgress) progressView_.ResetProgress();
    ListView_DeleteAllItems(::GetDlgItem(Window(), IDC_FONT_LIST));
    ListView_DeleteAllItems(::GetDlgItem(Window(), IDC_PACKAGE_LIST));
}

}  // namespace glyphard
