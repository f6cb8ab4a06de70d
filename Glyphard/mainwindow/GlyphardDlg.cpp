#include "Glyphard/mainwindow/GlyphardDlg.h"

#include <windowsx.h>

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/AppState.h"
#include "Glyphard/process/CommandLine.h"
#include "Glyphard/skin/InterfaceFont.h"
#include "Glyphard/process/LogFile.h"
#include "Glyphard/mainwindow/MainWindowTimerIds.h"
#include "common/settings/ModulePath.h"
#include "Glyphard/process/ProfileConfig.h"
#include "Glyphard/process/RegistrySettingsStore.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "Glyphard/skin/TransparentWnd.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/RefusedFoldersNotice.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"
#include "common/log/Log.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/online/OsInfo.h"
#include "common/text/UrlText.h"
#include "common/version/ProgramVersion.h"
#include "Glyphard/res/resource.h"
#include "winkit/LastResort.h"
#include "winkit/MessagePump.h"
#include "winkit/Placement.h"

using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;
using glyphard::library::RefusedFoldersNotice;
using glyphard::library::Win32LibraryFolderSystem;

using glyphard::activation::FontRegistrationEngine;

using glyphard::online::ClientIdentification;
using glyphard::online::GetConnectionState;
using glyphard::online::GetOSInfo;
using glyphard::online::ServiceFontFetcher;
using glyphard::online::kConnectionOnline;

using common::JoinPath;
using common::kAppName;
using common::PercentEncodeSegment;
using common::ProgramFolder;
using common::ProgramVersionText;
using common::kConfigFileName;
using common::kLogFileName;
using common::kMainWindowTitle;
using common::kUpdateFolderName;

namespace glyphard {
namespace {

namespace L = skin_layout;

constexpr UINT kFinishStartUpMessage = WM_APP + 0x12;
constexpr UINT kPicturesCompleteMessage = WM_APP + 0x13;
constexpr UINT kStartUpSliceMessage = WM_APP + 0x14;
constexpr UINT kContinueStartUpMessage = WM_APP + 0x17;

HICON LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_GLYPHARD), IMAGE_ICON,
                                           ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric), 0));
}

}  // namespace

CGlyphardDlg::CGlyphardDlg(HINSTANCE instance)
    : instance_(instance), packageReader_([this](PackageDocumentReader::ReadId id) {
          // The reload waits for this message: a full message queue is waited out for a while.
          for (int tries = 0; tries < 500; ++tries) {
              if (::PostMessageW(Window(), kPackageDocumentReadMessage, static_cast<WPARAM>(id), 0) ||
                  !::IsWindow(Window())) {
                  return;
              }
              ::Sleep(10);
          }
      }) {
    skin::ProcessGdiPlus();
    painter_.Load();
    firstSightPictures_.Load();
    AppState& state = TheAppState();
    state.appPath = ProgramFolder();
    state.profile = LoadConfig(JoinPath(state.appPath, kConfigFileName));
    // Before the settings and the library folders, whose refused values are logged.
    StartLogFile(JoinPath(state.appPath, kLogFileName), state.profile.logEnabled);
    {
        Win32LibraryFolderSystem folders;
        library_.InitFolders(folders);
    }
    RegistrySettingsStore store;
    state.settings = LoadSettings(store);
    // Known before the first page is shown, which marks the first start's tutorials.
    firstRun_ = state.settings.first2 == L"Yes";

    library_.SetPackageFile(state.appPath);
    library_.SetMessagePump([] { winkit::PumpWaitingMessages(); });
    state.verboseLogging = IsVerboseLoggingArgument(GetCommandLineArgument(1));
    fontTable_.SetLogCalls(state.verboseLogging);

    ::SetPriorityClass(::GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    bigIcon_.reset(LoadProgramIcon(instance, SM_CXICON, SM_CYICON));
    smallIcon_.reset(LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON));
    ::CreateDirectoryW(JoinPath(state.appPath, kUpdateFolderName).c_str(), nullptr);
    backgroundBrush_.reset(::CreateSolidBrush(skin::kBackground));
    fieldBrush_.reset(::CreateSolidBrush(skin::kSurface));

    fontFetcher_ = std::make_unique<ServiceFontFetcher>(state.settings.fontFileURL);
    registration_ = std::make_unique<FontRegistrationEngine>(library_, fontTable_, *fontFetcher_);
    parts_ = MainWindowParts::Create(*this);
    Actions().SetObserver([this] {
        if (parts_.browser) parts_.browser->OnActionsChanged();
    });
    pages_ = std::make_unique<MainWindowPages>(MainWindowPages::Context{
        *this, controls_, painter_, *parts_.browser,
        [this](int page) { return page == kHomePage ? addresses_.home : addresses_.faq; },
        [] { return GetConnectionState() == kConnectionOnline; }});
    taskbarCreatedMessage_ = ::RegisterWindowMessageW(L"TaskbarCreated");
}

CGlyphardDlg::~CGlyphardDlg() {
    if (pictureLoader_.joinable()) pictureLoader_.join();
    Actions().SetObserver(nullptr);
    // The parts hold on to the window's objects: they go first.
    pages_.reset();
    parts_ = MainWindowParts{};
}

// The first sight of the window needs no PNG decoded: the home page over the background and the
// pictures of the buttons it shows are bitmaps made at build time. The buttons with every state
// and the interface typeface (only text needs it) are decoded on a thread of their own once the
// window is on screen.
void CGlyphardDlg::StartCompletingPictures() {
    if (pictureLoader_.joinable()) pictureLoader_.join();
    std::promise<ButtonSet> complete;
    completeButtons_ = complete.get_future();
    HWND window = Window();
    pictureLoader_ = std::thread([window, complete = std::move(complete)]() mutable {
        winkit::Guarded("CGlyphardDlg picture loader", [&] {
            skin::LoadInterfaceTypeface();
            complete.set_value(MainWindowControls::PrepareButtons(MainWindowControls::kFirstSightPages, true));
        });
        ::PostMessageW(window, kPicturesCompleteMessage, 0, 0);
    });
}

// Each button that takes its place repaints, and every control measures its text anew: done a
// slice at a time, so that the window answers in between.
void CGlyphardDlg::OnPicturesComplete() {
    if (pictureLoader_.joinable()) pictureLoader_.join();
    if (completeButtons_.valid()) adopting_ = completeButtons_.get();
    // The typeface is loaded by now; the first sight (the home page) shows no list.
    parts_.browser->AttachInterfaceFont();
    controls_.AddToolTips();
    slices_.Add([this] { return controls_.AdoptOne(adopting_); });
    slices_.Add([this] {
        controls_.BeginUIFont(skin::kInterfaceFace, 0);
        return true;
    });
    slices_.Add([this] { return controls_.ApplyUIFontSlice(); });
}

CFontProgressDlg& CGlyphardDlg::ProgressWindow() {
    if (!progress_) {
        skin::LoadInterfaceTypeface();  // the progress window draws text
        progress_ = std::make_unique<CFontProgressDlg>(Window());
        progress_->CreateHidden();
    }
    return *progress_;
}

INT_PTR CGlyphardDlg::Run() {
    if (!CreateModeless(instance_, IDD_GLYPHARD_DIALOG, nullptr)) return -1;
    winkit::RunDialogLoop(Window(), [this](const MSG& message) { return PreTranslateMessage(message); },
                  [this] { return ended_; });
    // The web pages' windows belong to their threads: they go first, on those threads.
    pages_->CloseWebPages();
    DestroyModeless();
    return result_;
}

void CGlyphardDlg::EndMainWindow(INT_PTR result) {
    result_ = result;
    ended_ = true;
    // Wakes the loop if this runs outside a message of the window's own queue.
    ::PostMessageW(Window(), WM_NULL, 0, 0);
}

BOOL CGlyphardDlg::OnInitDialog() {
    AppState& state = TheAppState();
    HWND window = Window();
    ::SetWindowTextW(window, kMainWindowTitle);
    ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));

    progressView_.SetOwner(window);
    // Notices are centred over the main window, whichever window is active when one shows.
    SetNoticeOwner(window);
    slices_.Attach(window, kStartUpSliceMessage);
    GetOSInfo();
    versionText_ = ProgramVersionText();

    ::SetWindowPos(window, nullptr, 0, 0, L::kMainSizeWidth, L::kMainSizeHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MainWindowPainter::ApplyRoundedRegion(window);
    controls_.Attach(window, firstSightPictures_);
    ApplyAlwaysOnTop();
    FormPageAddresses();
    parts_.browser->Attach();
    parts_.packages->Attach();
    parts_.signIn->Attach();
    tray_.Init(window, [this] { SetShown(true); });

    const bool installing = GetCommandLineArgument(1) == L"install";
    if (installing) parts_.packages->InstallPackageFile(GetCommandLineArgument(2));

    isShown_ = !state.profile.trayStart;
    winkit::CentreOver(window, nullptr);

    pages_->SelectTab(kHomePage);

    if (firstRun_) {
        RegistrySettingsStore store;
        ApplyFirstStartRule(state.settings, store);
    }

    if (installing) {
        // The installation's dialogs come first, over the window; the update question and the
        // sign-in follow once the installation (and the reload it asked for) has ended, so that
        // no dialog of the start opens inside another's loop.
        ShowAtStart();
        Actions().Enqueue(LibraryAction::kInstall, [window](LibraryActionQueue::Run&) {
            ::PostMessageW(window, kContinueStartUpMessage, 0, 0);
        });
        return TRUE;
    }
    if (!ContinueStartUp()) return FALSE;
    ShowAtStart();
    // What the first sight of the window does not need follows at once, in the next message.
    ::PostMessageW(window, kFinishStartUpMessage, 0, 0);
    return TRUE;
}

// Start-up from the update check on. False when the updater has been started: the window ends.
bool CGlyphardDlg::ContinueStartUp() {
    AppState& state = TheAppState();
    if (parts_.update->Glyphard_Update()) {
        // The updater replaces the program: end before signing in, loading fonts or adding the icon.
        EndMainWindow(0);
        return false;
    }
    painter_.SetBadge(state.newVersionBadge);

    // A sign-in is applied as a library action; the reload queued after it finds its catalogue.
    if (state.settings.autoLoginOn) parts_.signIn->SignInAtStart();
    // The library is loaded whether or not the automatic sign-in succeeded.
    RequestLibraryReload();

    parts_.dialogs->ApplyAutoStart();
    return true;
}

// After the installation of the "install" argument: the window stands as the installation left it.
void CGlyphardDlg::ContinueStartUpAfterInstallation() {
    if (isClosing_ || !ContinueStartUp()) return;
    // The window was painted before the update check could set the badge.
    if (TheAppState().newVersionBadge) ::RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    FinishStartUp();
}

void CGlyphardDlg::ShowAtStart() {
    HWND window = Window();
    if (TheAppState().profile.trayStart) {
        // Minimised into the notification area: reachable through the icon only.
        ::ShowWindow(window, SW_SHOWMINNOACTIVE);
        ::ShowWindow(window, SW_HIDE);
    } else {
        ::ShowWindow(window, SW_SHOWNORMAL);
        ::SetForegroundWindow(window);
        ::UpdateWindow(window);
    }
}

void CGlyphardDlg::FinishStartUp() {
    StartCompletingPictures();
    tray_.Add();
    tray_.LoadMenu();
    const std::wstring refused = RefusedFoldersNotice(library_.RefusedFolders());
    if (!refused.empty()) ::MessageBoxW(Window(), refused.c_str(), kAppName, MB_OK | MB_ICONWARNING);
}

void CGlyphardDlg::ApplyAlwaysOnTop() {
    ::SetWindowPos(Window(), TheAppState().profile.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CGlyphardDlg::FormPageAddresses() {
    addresses_ = glyphard::FormPageAddresses(TheAppState().settings.glyphardURL, versionText_,
                                             ClientIdentification(), L::kWebPage.width, L::kWebPage.height);
}

void CGlyphardDlg::SetShown(bool shown) {
    isShown_ = shown;
    if (shown) {
        ::ShowWindow(Window(), SW_SHOWNORMAL);
        ::SetForegroundWindow(Window());
    } else {
        ::ShowWindow(Window(), SW_HIDE);
    }
}

void CGlyphardDlg::StartTimer(UINT_PTR id, UINT intervalMs) { ::SetTimer(Window(), id, intervalMs, nullptr); }

bool CGlyphardDlg::RunLibraryAction(LibraryAction kind, LibraryActionQueue::Body body, ActionStart start) {
    LibraryActionQueue& actions = Actions();
    const bool waits = actions.Busy() || actions.Waiting() > 0;
    const bool queued = start == ActionStart::kStoppingCurrent ? actions.EnqueueStoppingCurrent(kind, std::move(body))
                                                                : actions.Enqueue(kind, std::move(body));
    if (!queued) return false;
    if (waits) GetNoticeWindow().ShowNotice(L"앞 작업이 끝나면 이어서 합니다", skin::kNoticeText, 1200);
    return true;
}

void CGlyphardDlg::StopTimer(UINT_PTR id) { ::KillTimer(Window(), id); }

void CGlyphardDlg::ShowSignedIn() {
    ISignInPart& signIn = *parts_.signIn;
    if (!signIn.IsSignedIn()) return;
    AddUserPart(addresses_, PercentEncodeSegment(signIn.UserId()), PercentEncodeSegment(signIn.MemberIndex()));
    controls_.ShowSignInButton(true);
    signIn.UpdateStatus();
}

void CGlyphardDlg::ShowSignedOut() {
    FormPageAddresses();
    controls_.ShowSignInButton(false);
}

void CGlyphardDlg::SaveSettings() {
    AppState& state = TheAppState();
    state.settings.sortAscending = parts_.browser->SortAscending();
    RegistrySettingsStore store;
    glyphard::SaveSettings(store, state.settings, state.appPath, parts_.signIn->UserId());
}

BOOL CGlyphardDlg::OnEraseBackground(HDC dc) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    painter_.PaintTo(Window(), dc, POINT{0, 0}, SIZE{client.right, client.bottom});
    return TRUE;
}

void CGlyphardDlg::OnSetCursor(HWND under, LPARAM lParam, bool& handled) {
    handled = false;
    if (LOWORD(lParam) != HTCLIENT) return;
    if (pages_->Current() == kFontPage && parts_.browser->WantsHandCursor(under)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        handled = true;
    }
}

INT_PTR CGlyphardDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Window();
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            OnSysCommandClose();
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        OnClose(wParam);
        return TRUE;
    case WM_QUERYENDSESSION:
        // Another program may still refuse the end of the session, and the user may then cancel
        // it: nothing is undone before WM_ENDSESSION says that it ends.
        return DialogResult(window, message, TRUE);  // log-off is never held up
    case WM_ENDSESSION:
        if (wParam) {
            EndSession();
            EndMainWindow(0);
        }
        return DialogResult(window, message, 0);
    case WM_TIMER:
        OnTimer(wParam);
        return TRUE;
    case kTrayIconMessage:
        return DialogResult(window, message, tray_.OnIconMessage(lParam));
    case kRemovePackageMessage:
        return DialogResult(window, message, parts_.packages->RemoveSelected());
    case kReloadLibraryMessage:
        RequestLibraryReload();
        return DialogResult(window, message, 0);
    case kCompanionReadyMessage:
        parts_.companion->OnCompanionReady();
        return DialogResult(window, message, 0);
    case kShowTutorialMessage: {
        // A tutorial waits while the window is hidden; showing the window asks again.
        const int page = static_cast<int>(wParam);
        if (isShown_ && !isClosing_ && page == pages_->Current() && pages_->TakePendingTutorial(page)) {
            RunTutorial(page);
        }
        return TRUE;
    }
    case kFinishStartUpMessage:
        FinishStartUp();
        return TRUE;
    case kContinueStartUpMessage:
        ContinueStartUpAfterInstallation();
        return TRUE;
    case kPicturesCompleteMessage:
        OnPicturesComplete();
        return TRUE;
    case kStartUpSliceMessage:
        slices_.RunSlice();
        return TRUE;
    case kPackageDocumentReadMessage:
        OnPackageDocumentRead(static_cast<PackageDocumentReader::ReadId>(wParam));
        return TRUE;
    case kLibraryFillMessage:
        OnLibraryFillMessage();
        return TRUE;
    case kShowWebPageMessage:
        // Made once the start's own work is done and no message waits: a timer's message comes
        // only when the queue is empty.
        StartTimer(kWebPageTimer, kWebPageDelayMs);
        return TRUE;
    case WM_COPYDATA:
        OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return FALSE;  // the default answer
    case WM_DEVICECHANGE:
        return DialogResult(window, message, parts_.packages->OnDeviceChange(wParam, lParam));
    case WM_SHOWWINDOW:
        // Shown or hidden by a call (another copy shows it too): the user's choice follows.
        if (lParam == 0) {
            isShown_ = wParam != FALSE;
            progressView_.OnOwnerShownChanged();
            if (wParam) ::PostMessageW(window, kShowTutorialMessage, static_cast<WPARAM>(pages_->Current()), 0);
        }
        return FALSE;
    case WM_SIZE:
        MainWindowPainter::ApplyRoundedRegion(window);
        return FALSE;
    case WM_MOVE:
        if (progress_ && ::IsWindowVisible(progress_->Window())) progress_->FollowOwner();
        return FALSE;
    case WM_WINDOWPOSCHANGED:
        ::GetWindowRect(window, &windowRect_);
        return FALSE;
    case WM_ERASEBKGND:
        return DialogResult(window, message, OnEraseBackground(reinterpret_cast<HDC>(wParam)));
    case WM_PAINT:
        painter_.Paint(window);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(backgroundBrush_.get());
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        // The texts and edits of the window stand in the skin's white fields.
        ::SetBkColor(reinterpret_cast<HDC>(wParam), skin::kSurface);
        ::SetTextColor(reinterpret_cast<HDC>(wParam), skin::kText);
        return reinterpret_cast<INT_PTR>(fieldBrush_.get());
    case WM_LBUTTONDOWN:
        // A press on the skin itself moves the window.
        winkit::DragByFace(window, lParam);
        return TRUE;
    case WM_SETCURSOR: {
        bool handled = false;
        OnSetCursor(reinterpret_cast<HWND>(wParam), lParam, handled);
        return handled ? DialogResult(window, message, TRUE) : FALSE;
    }
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(bigIcon_.get());
    default:
        if (message == CGdipButton::BackgroundRequestMessage()) {
            RECT client{};
            ::GetClientRect(window, &client);
            painter_.PaintTo(window, reinterpret_cast<HDC>(wParam), *reinterpret_cast<const POINT*>(lParam),
                             SIZE{client.right, client.bottom});
            return DialogResult(window, message, TRUE);
        }
        if (message == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
            tray_.OnTaskbarCreated();
            return DialogResult(window, message, 0);
        }
        return FALSE;
    }
}

}  // namespace glyphard
