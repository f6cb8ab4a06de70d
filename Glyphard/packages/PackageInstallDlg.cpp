#include "Glyphard/packages/PackageInstallDlg.h"

#include <windowsx.h>
#include <shellapi.h>

#include "Glyphard/process/AppState.h"
#include "Glyphard/packages/CheckOptionDlg.h"
#include "Glyphard/packages/DialogFace.h"
#include "Glyphard/packages/LicenseDlg.h"
#include "Glyphard/packages/PackagePaths.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"
#include "Glyphard/online/OpenWebAddress.h"
#include "Glyphard/res/resource.h"
#include "winkit/MessagePump.h"

using glyphard::online::OpenWebAddress;

using common::FileExists;
using common::WriteLog;

namespace glyphard {

namespace L = skin_layout;

namespace {

// Null when the file cannot be loaded as a bitmap. The caller owns the returned handle.
HBITMAP LoadBitmapFile(const std::wstring& path) {
    return static_cast<HBITMAP>(
        ::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
}

// The first "*.bmp" of the folder whose name contains "366"; empty when there is none.
std::wstring FindFolderPicture(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(JoinPackagePath(folder, L"*.bmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    std::wstring picture;
    do {
        // A folder can also match "*.bmp", so directories are skipped. The loop is left by break
        // rather than return, because the search handle is closed after it.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && std::wstring(found.cFileName).find(L"366") != std::wstring::npos) {
            picture = JoinPackagePath(folder, found.cFileName);
            break;
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return picture;
}

RECT BoxRect(const skin_layout::Box& box) { return RECT{box.x, box.y, box.x + box.width, box.y + box.height}; }

// The area follows the bitmap's real size: at (10, 20) a 30 by 40 bitmap gives {10, 20, 40, 60}.
// Without a bitmap the layout box stands in, so the element can still be clicked.
RECT PlacedRect(int x, int y, HBITMAP bitmap, const skin_layout::Box& fallback) {
    const SIZE size = packages::BitmapSize(bitmap);
    if (size.cx == 0) return BoxRect(fallback);
    return RECT{x, y, x + size.cx, y + size.cy};
}

}  // namespace

// The installation is held by reference and must outlive the dialog. The key guard is off, so
// Escape and Enter reach HandleOther as commands.
CPackage_InstallDlg::CPackage_InstallDlg(PackageInstallation& installation, Args args)
    : PackageDialog(Face{L"패키지 설치", IDB_INSTALL_BACKGROUND, SIZE{L::kInstallSizeWidth, L::kInstallSizeHeight},
                         skin::kSurface, RGB(0, 0, 0), false}),
      installation_(installation), args_(std::move(args)) {}

// Close ends the dialog with IDCANCEL in all cases, so the result says nothing about the
// installation; callers ask Installed and DocumentChanged.
bool CPackage_InstallDlg::Run(HWND owner) { return RunFor(IDD_PACKAGE_INSTALL, owner) != -1; }

BOOL CPackage_InstallDlg::SetUp() {
    const bool verbose = TheAppState().verboseLogging;
    if (verbose) WriteLog(L"CPackage_InstallDlg::OnInitDialog() Start...");
    placeholder_.reset(packages::LoadFaceBitmap(IDB_INSTALL_PLACEHOLDER));
    web1_.reset(packages::LoadFaceBitmap(IDB_INSTALL_WEB1));
    web1Pressed_.reset(packages::LoadFaceBitmap(IDB_INSTALL_WEB1_PRESSED));
    web2_.reset(packages::LoadFaceBitmap(IDB_INSTALL_WEB2));
    web2Pressed_.reset(packages::LoadFaceBitmap(IDB_INSTALL_WEB2_PRESSED));
    install_.reset(packages::LoadFaceBitmap(IDB_INSTALL_BUTTON));
    installPressed_.reset(packages::LoadFaceBitmap(IDB_INSTALL_BUTTON_PRESSED));
    nameFont_ = packages::InterfaceGdiFont(14, true);

    HWND name = ::GetDlgItem(Window(), IDC_INSTALL_PACKAGE_NAME);
    ::SetWindowPos(name, nullptr, 76, 174, 311, 16, SWP_NOZORDER);
    ::SendMessageW(name, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont_.get()), FALSE);
    progress_.Attach(Window(), IDC_INSTALL_PROGRESS);
    const auto bar = L::kInstallProgress;
    ::SetWindowPos(progress_.Window(), nullptr, bar.x, bar.y, bar.width, bar.height, SWP_NOZORDER);
    // A provisional range until progress.start in OnInstall sets the real font count.
    progress_.SetRange(0, 1);
    if (verbose) WriteLog(L"CPackage_InstallDlg::OnInitDialog() - InitControl() Done...");

    // A failed read does not end the dialog: the fields stay empty, the name is blank and the
    // picture comes from the folder search or the placeholder.
    if (!installation_.ReadPackageFile()) {
        WriteLog(L"[CPackage_InstallDlg] package file not read : %ls", installation_.PackageFile().c_str());
    }
    ::SetWindowTextW(name, installation_.Fields().packageName.c_str());
    LoadPackagePicture();
    return TRUE;
}

// Tries the named ImageFile2 first, then a matching bitmap in the package folder. If neither is
// found or the file does not load, picture_ stays null and the placeholder is used for both the
// size and the drawing.
void CPackage_InstallDlg::LoadPackagePicture() {
    const std::wstring& folder = installation_.PackageFolder();
    std::wstring path;
    const std::wstring named = AcceptPackageFileName(installation_.Fields().imageFile2, L"ImageFile2");
    if (!named.empty() && FileExists(JoinPackagePath(folder, named))) path = JoinPackagePath(folder, named);
    if (path.empty()) path = FindFolderPicture(folder);
    if (!path.empty()) picture_.reset(LoadBitmapFile(path));
    pictureRect_ = PlacedRect(L::kInstallPicture.x, L::kInstallPicture.y, picture_ ? picture_.get() : placeholder_.get(),
                              L::kInstallPicture);
}

RECT CPackage_InstallDlg::HotSpotRect(HotSpot spot) const {
    switch (spot) {
    case HotSpot::Close:
        return BoxRect(L::kInstallClose);
    // The unpressed bitmap sets the area even while the pressed one is shown, so the clickable
    // area does not change during a press.
    case HotSpot::Web1:
        return PlacedRect(L::kInstallWeb1.x, L::kInstallWeb1.y, web1_.get(), L::kInstallWeb1);
    case HotSpot::Web2:
        return PlacedRect(L::kInstallWeb2.x, L::kInstallWeb2.y, web2_.get(), L::kInstallWeb2);
    case HotSpot::Install:
        return PlacedRect(L::kInstallButton.x, L::kInstallButton.y, install_.get(), L::kInstallButton);
    case HotSpot::None:
        break;
    }
    return RECT{};
}

// The first match in this order wins if areas overlap. PtInRect leaves out the right and bottom
// edges, so a button from x = 10 with width 30 covers 10 to 39.
CPackage_InstallDlg::HotSpot CPackage_InstallDlg::HotSpotAt(POINT point) const {
    for (HotSpot spot : {HotSpot::Close, HotSpot::Web1, HotSpot::Web2, HotSpot::Install}) {
        const RECT area = HotSpotRect(spot);
        if (::PtInRect(&area, point)) return spot;
    }
    return HotSpot::None;
}

void CPackage_InstallDlg::PaintFace(HDC target) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    // Composed off-screen and copied in one step, so a pressed button never flickers.
    winkit::MemoryDc dc(::CreateCompatibleDC(target));
    // Made from the target and not from the memory DC: a new memory DC holds a monochrome bitmap,
    // and a canvas compatible with it would lose the colours.
    winkit::BitmapHandle canvas(::CreateCompatibleBitmap(target, client.right, client.bottom));
    // Declared after the DC and the canvas so that it is destroyed before them; GDI does not
    // delete a bitmap that is still selected into a DC.
    winkit::SelectGuard select(dc.get(), canvas.get());
    ::FillRect(dc.get(), &client, FieldBrush());
    // The base class draws into the memory DC here. The fill before it covers any part of the
    // client area that the background bitmap does not reach.
    PackageDialog::PaintFace(dc.get());
    // The picture keeps its own size within the frame of the face.
    packages::DrawBitmap(dc.get(), picture_ ? picture_.get() : placeholder_.get(), pictureRect_.left, pictureRect_.top,
                         SIZE{L::kInstallPicture.width, L::kInstallPicture.height});
    // The close box has no entry, because it has no bitmaps of its own here.
    const struct {
        HotSpot spot;
        HBITMAP normal, pressed;
    } buttons[] = {{HotSpot::Web1, web1_.get(), web1Pressed_.get()},
                   {HotSpot::Web2, web2_.get(), web2Pressed_.get()},
                   {HotSpot::Install, install_.get(), installPressed_.get()}};
    for (const auto& button : buttons) {
        const RECT area = HotSpotRect(button.spot);
        packages::DrawBitmap(dc.get(), pressed_ == button.spot ? button.pressed : button.normal, area.left, area.top);
    }
    ::BitBlt(target, 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

void CPackage_InstallDlg::OnRelease(HotSpot spot) {
    switch (spot) {
    case HotSpot::Close:
        Close();
        break;
    case HotSpot::Web1:
    case HotSpot::Web2:
        // Both web buttons lead to the same address; a given openPage takes precedence over
        // OpenWebAddress.
        if (args_.openPage) {
            args_.openPage(args_.webPageUrl);
        } else {
            OpenWebAddress(Window(), args_.webPageUrl);
        }
        break;
    case HotSpot::Install:
        OnInstall();
        break;
    case HotSpot::None:
        break;
    }
}

void CPackage_InstallDlg::OnInstall() {
    busy_ = true;
    CLicenseDlg licence(installation_.LicencePath());
    if (!licence.Run(Window()) || closeWhenIdle_) {
        busy_ = false;
        Close();
        return;
    }
    CCheckOptionDlg options;
    const std::optional<bool> registerAll = options.Run(Window());
    if (!registerAll || closeWhenIdle_) {
        busy_ = false;
        if (closeWhenIdle_) Close();
        return;
    }

    unpacking_ = true;
    HCURSOR previousCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    PackageInstallation::Progress progress;
    progress.start = [this](int fontCount) {
        progress_.SetRange(0, fontCount > 0 ? fontCount : 1);
        progress_.SetPos(0);
    };
    progress.step = [this](int done) {
        progress_.SetPos(done);
        return winkit::PumpWaitingMessages();
    };
    const PackageInstallOutcome outcome = installation_.Install(args_.userId, *registerAll, progress);
    unpacking_ = false;
    ::SetCursor(previousCursor);
    documentChanged_ = PackageInstallation::ChangesDocument(outcome);
    busy_ = false;
    if (closeWhenIdle_) {
        installed_ = outcome == PackageInstallOutcome::Installed || outcome == PackageInstallOutcome::FontsIncomplete;
        Close();
        return;
    }

    HWND owner = ::GetWindow(Window(), GW_OWNER);
    switch (outcome) {
    case PackageInstallOutcome::DocumentFailed:
        installed_ = false;
        Close();
        ::MessageBoxW(owner, L"패키지 설치를 실패하였습니다.", L"정보", MB_OK | MB_ICONINFORMATION);
        break;
    case PackageInstallOutcome::TextNotKept:
        installed_ = false;
        Close();
        ::MessageBoxW(owner, L"패키지 정보에 저장할 수 없는 문자가 있어 패키지를 설치할 수 없습니다.", L"정보",
                      MB_OK | MB_ICONWARNING);
        break;
    case PackageInstallOutcome::ArchiveMissing: {
        const std::wstring text = installation_.ArchivePath() + L" 파일이 없어 설치를 진행할 수 없습니다.";
        ::MessageBoxW(Window(), text.c_str(), L"정보", MB_OK | MB_ICONINFORMATION);
        break;
    }
    case PackageInstallOutcome::FontsIncomplete:
        installed_ = true;
        Close();
        ::MessageBoxW(owner, L"패키지의 폰트 파일 일부를 설치하지 못했습니다.", L"정보", MB_OK | MB_ICONWARNING);
        break;
    case PackageInstallOutcome::Installed:
    case PackageInstallOutcome::Stopped:
        installed_ = outcome == PackageInstallOutcome::Installed;
        Close();
        break;
    }
}

// The single way this dialog ends. While busy_ is set the request is dropped; only CloseWhenIdle
// leaves a mark that OnInstall acts on later.
void CPackage_InstallDlg::Close() {
    if (!busy_) EndModal(IDCANCEL);
}

// The flag is set first: if Close is refused because of busy_, OnInstall finds the flag and closes
// when it finishes. Before the window exists only the flag is set.
void CPackage_InstallDlg::CloseWhenIdle() {
    closeWhenIdle_ = true;
    if (Window() != nullptr) Close();
}

void CPackage_InstallDlg::OnPress(LPARAM clientPoint) {
    const HotSpot spot = HotSpotAt(POINT{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)});
    if (spot == HotSpot::None) {
        // Dragging stays possible during the installation; only the buttons are blocked by busy_.
        PackageDialog::OnPress(clientPoint);
    } else if (!busy_) {
        // The mouse is captured so that a release outside the window still arrives here and the
        // button does not stay drawn as pressed.
        pressed_ = spot;
        ::SetCapture(Window());
        ::InvalidateRect(Window(), nullptr, TRUE);
    }
}

INT_PTR CPackage_InstallDlg::HandleOther(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        // Tested first and for any part of the window: the messages pumped during the copy would
        // otherwise put back the hand or arrow cursor.
        if (unpacking_) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            return DialogResult(Window(), message, TRUE);
        }
        if (reinterpret_cast<HWND>(wParam) == Window() && LOWORD(lParam) == HTCLIENT && !busy_) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ::ScreenToClient(Window(), &cursor);
            ::SetCursor(::LoadCursorW(nullptr, HotSpotAt(cursor) != HotSpot::None ? IDC_HAND : IDC_ARROW));
            return DialogResult(Window(), message, TRUE);
        }
        return FALSE;
    case WM_LBUTTONUP: {
        const HotSpot released = HotSpotAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Copied and cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that
        // handler then finds nothing to cancel.
        const HotSpot pressed = pressed_;
        pressed_ = HotSpot::None;
        if (::GetCapture() == Window()) ::ReleaseCapture();
        ::InvalidateRect(Window(), nullptr, TRUE);
        // A button acts only when press and release fall on the same one, so sliding off cancels
        // it. This comes last because OnRelease can close the dialog or stay inside modal dialogs
        // for a long time.
        if (pressed != HotSpot::None && pressed == released && !busy_) OnRelease(released);
        return TRUE;
    }
    case WM_CAPTURECHANGED:
        // The capture went to another window in the middle of a press: the press is dropped, and a
        // later release triggers nothing.
        if (pressed_ != HotSpot::None) {
            pressed_ = HotSpot::None;
            ::InvalidateRect(Window(), nullptr, TRUE);
        }
        return TRUE;
    case WM_COMMAND:
        // Enter arrives as IDOK when the dialog has no default button; it closes the dialog and
        // does not start the installation.
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            Close();  // Escape closes like the close box, never while installing
            return TRUE;
        }
        return FALSE;
    default:
        return PackageDialog::HandleOther(message, wParam, lParam);
    }
}

}  // namespace glyphard
