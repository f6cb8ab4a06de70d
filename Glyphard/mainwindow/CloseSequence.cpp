// What happens when the main window closes: the question, the release of every font and the
// saves (WM_CLOSE); hiding instead of closing (SC_CLOSE); and the end of the Windows session.
//
// The close is the library queue's last action: whatever runs is asked to stop at its next safe
// point (the start-up pass's worker, a bulk switch between two fonts, a download between two
// steps), what waits is dropped, and the close runs once nothing holds the library any more.
#include <windows.h>

#include "common/settings/AppFileNames.h"
#include "Glyphard/mainwindow/GlyphardDlg.h"
#include "Glyphard/mainwindow/MainWindowTimerIds.h"
#include "Glyphard/activation/CompanionFonts.h"
#include "common/log/Log.h"
#include "Glyphard/res/resource.h"
#include "winkit/MessagePump.h"

using glyphard::library::LibraryActionQueue;
using glyphard::library::LibrarySaveResult;

using glyphard::activation::ReleaseCompanionFonts;

using common::WriteLog;
using common::kAppName;

namespace glyphard {
namespace {

constexpr wchar_t kExitQuestion[] = L"Glyphard 종료시 등록된 폰트가 해제 됩니다.\r\n\r\n종료하시겠습니까?";
constexpr wchar_t kExitCaption[] = L"확인";
constexpr int kCloseWithoutSaving = -1;
// Another program may hold a document for a moment: the close tries once more after this.
constexpr DWORD kSaveRetryDelayMs = 500;
// At the end of the Windows session the pass's worker gets this long to stop.
constexpr DWORD kSessionEndWaitMs = 3000;

std::wstring FailedSaveText(const std::vector<std::wstring>& documents) {
    std::wstring text = L"라이브러리를 저장하지 못했습니다.\r\n\r\n";
    for (const std::wstring& document : documents) text += document + L"\r\n";
    text += L"\r\n마지막으로 바꾼 폰트 켜기/끄기가 이 파일에 남지 않았습니다.";
    return text;
}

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
    const std::size_t dropped = Actions().Close([this, closeCode](LibraryActionQueue::Run&) { CloseNow(closeCode); });
    if (dropped > 0) {
        WriteLog(L"[CGlyphardDlg::OnClose] %d waiting library actions dropped", static_cast<int>(dropped));
    }
    // The running action lets go at its next safe point; a kept one that never does is given
    // up on after a while.
    if (!Actions().Closed()) StartTimer(kCloseWaitTimer, kCloseWaitMs);
}

void CGlyphardDlg::OnCloseWaitTimer() {
    StopTimer(kCloseWaitTimer);
    if (Actions().AbandonKept()) WriteLog(L"[CGlyphardDlg::OnClose] the close went on without the running action");
}

void CGlyphardDlg::CloseNow(int closeCode) {
    StopTimer(kCloseWaitTimer);
    parts_.browser->ReleaseInterfaceFont();
    ReleaseCompanionFonts(fontTable_);
    SaveSettings();
    if (parts_.signIn->IsSignedIn()) parts_.signIn->SignOutAtService();
    if (closeCode != kCloseWithoutSaving) {
        SaveLibraryAtClose();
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

// Nothing is lost silently: a save that fails twice is named to the user.
void CGlyphardDlg::SaveLibraryAtClose() {
    StopTimer(kDeferredSaveTimer);
    if (SaveLibraryNow().Saved()) return;
    winkit::PumpUntil([] { return false; }, kSaveRetryDelayMs);
    const LibrarySaveResult retried = SaveLibraryNow();
    if (retried.Saved()) return;
    ::MessageBoxW(Window(), FailedSaveText(retried.failedDocuments).c_str(), kAppName,
                  MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

void CGlyphardDlg::OnSysCommandClose() {
    // The taskbar's menu may have queued a second close command: one hide is enough.
    MSG pending;
    ::PeekMessageW(&pending, Window(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE);
    SetShown(false);
}

// Log-off and shutdown, once WM_ENDSESSION says the session ends: no question, no saves; the
// fonts go and the icon with them. The session does not wait for the library's actions: what
// runs is stopped, a pass's worker gets a moment, and the fonts go at once.
void CGlyphardDlg::EndSession() {
    if (sessionEnded_) return;
    sessionEnded_ = true;
    isClosing_ = true;
    Actions().Close([](LibraryActionQueue::Run&) {});
    if (Actions().Kept() && !winkit::PumpUntil([this] { return !Actions().Busy(); }, kSessionEndWaitMs)) {
        Actions().AbandonKept();
    }
    parts_.browser->ReleaseInterfaceFont();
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
    registration_->UnregisterAll(withProgress ? &progressView_ : nullptr, [] { winkit::PumpWaitingMessages(); });
    if (withProgress) progressView_.ResetProgress();
    parts_.browser->EmptyList();
    parts_.packages->ClearList();
}

}  // namespace glyphard
