#pragma once
// The main window, hub of the program: it owns the library and the registration engine for the
// whole run and reaches every subsystem through its parts (parts/). Where things happen:
//   GlyphardDlg.cpp          construction, start-up (OnInitDialog), the message switch, the host
//   MainWindowCommands.cpp   buttons, menus, the tray icon's messages, messages of other programs
//   LibraryReload.cpp        the library reload (WM_USER+4) and the saves, as library actions
//   MainWindowTimers.cpp     timers 1, 3, 4 and 5
//   MainWindowKeys.cpp       the keys the dialog must not act on
//   CloseSequence.cpp        closing with its question, hiding on SC_CLOSE, log-off and shutdown
//   MainWindowPages.*        the four pages (SelectTab)
//   MainWindowControls.*     where the controls sit and how the buttons look
//   MainWindowPainter.*      the window's surface, badge and rounded outline
//   TrayIconController.*     the notification-area icon and its menu

#include <windows.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "Glyphard/skin/FontProgressDlg.h"
#include "Glyphard/mainwindow/MainWindowControls.h"
#include "Glyphard/mainwindow/MainWindowPages.h"
#include "Glyphard/mainwindow/MainWindowPainter.h"
#include "Glyphard/process/PageAddresses.h"
#include "Glyphard/mainwindow/ProgressWindowView.h"
#include "Glyphard/mainwindow/StartUpSlices.h"
#include "Glyphard/mainwindow/TrayIconController.h"
#include "Glyphard/skin/TutorialDlg.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/activation/FontTable.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/PackageDocumentReader.h"
#include "Glyphard/library/PostedActionQueue.h"
#include "Glyphard/online/ServiceFontFetcher.h"
#include "Glyphard/parts/MainWindowParts.h"
#include "winkit/Dialog.h"
#include "winkit/Gdi.h"
#include "winkit/Handles.h"

namespace glyphard {

class CGlyphardDlg final : public winkit::Dialog, public IMainWindowHost {
public:
    // Loads the profile and the registry settings, starts the log, makes the library folders and
    // finds the package document, raises the process priority.
    explicit CGlyphardDlg(HINSTANCE instance);
    ~CGlyphardDlg() override;

    // Creates the window and runs its loop until the window ends or the program quits.
    INT_PTR Run();

    // IMainWindowHost
    HWND Window() const override { return winkit::Dialog::Window(); }
    library::CPackage& Library() override { return library_; }
    activation::FontRegistrationEngine& Registration() override { return *registration_; }
    activation::IProgressView& Progress() override { return progressView_; }
    library::LibraryActionQueue& Actions() override { return actions_.Queue(); }
    bool RunLibraryAction(library::LibraryAction kind, library::LibraryActionQueue::Body body, ActionStart start) override;
    int CurrentTab() const override { return pages_->Current(); }
    bool IsShown() const override { return isShown_.load(); }
    bool IsClosing() const override { return isClosing_.load(); }
    bool FirstRun() const override { return firstRun_; }
    void StartTimer(UINT_PTR id, UINT intervalMs) override;
    void StopTimer(UINT_PTR id) override;
    void ScheduleLibrarySave() override;
    bool SavePendingLibraryChanges() override;
    void RequestLibraryReload() override;
    void ReloadLibrary(library::LibraryActionQueue::Run& run) override;
    void ShowSignedIn() override;
    void ShowSignedOut() override;
    void SaveSettings() override;
    bool SaveEverythingNow() override;
    void DeactivateAllFonts() override;
    std::wstring FeedbackPageURL() const override { return addresses_.feedback; }
    std::wstring SubIdPageURL() const override { return addresses_.subId; }
    bool LibraryLoaded() const override { return libraryLoaded_; }
    void AddCatalogueToLibrary(library::LibraryActionQueue::Run& run) override;
    std::wstring SignedInUserId() const override { return parts_.signIn->UserId(); }
    void ClearLibraryView() override;
    void RebuildLibraryView() override;

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Start-up (GlyphardDlg.cpp).
    CFontProgressDlg& ProgressWindow();
    void StartCompletingPictures();
    void OnPicturesComplete();
    BOOL OnInitDialog();
    bool ContinueStartUp();
    void ContinueStartUpAfterInstallation();
    void ShowAtStart();
    void FinishStartUp();
    void ApplyAlwaysOnTop();
    void FormPageAddresses();
    void SetShown(bool shown);
    void EndMainWindow(INT_PTR result);

    // MainWindowCommands.cpp
    void OnCommand(UINT id, UINT code);
    void RunTutorial(int page);
    void OpenMakerSite();
    LRESULT OnCopyData(const COPYDATASTRUCT* data);
    void HandOffToUpdater();

    // LibraryReload.cpp
    static constexpr UINT kPackageDocumentReadMessage = WM_APP + 0x15;  // wParam: the read's id
    static constexpr UINT kLibraryFillMessage = WM_APP + 0x16;          // the reload's next share
    void OnPackageDocumentRead(PackageDocumentReader::ReadId id);
    void AdoptLibrary(PackageDocumentRead& read, library::LibraryActionQueue::Run& run);
    void FillLibraryView(library::LibraryActionQueue::Run& run);
    void OnLibraryFillMessage();
    void OnDeferredSaveTimer();
    library::LibrarySaveResult SaveLibraryNow();

    // MainWindowTimers.cpp
    void OnTimer(UINT_PTR id);

    // MainWindowKeys.cpp
    bool PreTranslateMessage(const MSG& message);

    // CloseSequence.cpp
    void OnClose(WPARAM closeCode);
    void OnCloseWaitTimer();
    void CloseNow(int closeCode);
    void SaveLibraryAtClose();
    void OnSysCommandClose();
    void EndSession();
    void ReleaseAllFonts(bool showProgress, bool closeCodeNonZero);

    // Painting (GlyphardDlg.cpp)
    BOOL OnEraseBackground(HDC dc);
    void OnSetCursor(HWND under, LPARAM lParam, bool& handled);

    HINSTANCE instance_;
    winkit::IconHandle bigIcon_;
    winkit::IconHandle smallIcon_;
    winkit::BrushHandle backgroundBrush_;
    winkit::BrushHandle fieldBrush_;

    // The library and the registration engine, for the whole run.
    library::CPackage library_;
    library::PostedActionQueue actions_;
    activation::SystemFontTable fontTable_;
    std::unique_ptr<online::ServiceFontFetcher> fontFetcher_;
    std::unique_ptr<activation::FontRegistrationEngine> registration_;

    // The pictures of the first sight come from the build; the others are decoded on this thread
    // once the window is on screen.
    FirstSightPictures firstSightPictures_;
    std::thread pictureLoader_;
    std::future<ButtonSet> completeButtons_;
    ButtonSet adopting_;     // decoded, taking their places a slice at a time
    StartUpSlices slices_;

    std::unique_ptr<CFontProgressDlg> progress_;  // made once the window is on screen, or when needed
    ProgressWindowView progressView_{[this]() -> CFontProgressDlg& { return ProgressWindow(); },
                                     [this] { return isShown_.load(); }};
    std::unique_ptr<CTutorialDlg> tutorial_;  // made when first shown

    MainWindowControls controls_;
    MainWindowPainter painter_;
    TrayIconController tray_;
    MainWindowParts parts_;
    std::unique_ptr<MainWindowPages> pages_;

    std::atomic<bool> isShown_{true};
    std::atomic<bool> isClosing_{false};
    bool firstRun_ = false;
    bool sessionEnded_ = false;
    bool libraryLoaded_ = false;
    bool libraryDirty_ = false;  // changes wait for the deferred save
    int saveAttempts_ = 0;
    bool ended_ = false;
    INT_PTR result_ = 0;
    RECT windowRect_{};
    std::wstring versionText_;
    PageAddresses addresses_;
    UINT taskbarCreatedMessage_ = 0;

    // Last, so that a read still running has ended before anything it reports to is gone.
    library::LibraryActionQueue::Completion reloadHeld_;  // the reload waits for the read or its next share
    PackageDocumentReader packageReader_;
};

}  // namespace glyphard
