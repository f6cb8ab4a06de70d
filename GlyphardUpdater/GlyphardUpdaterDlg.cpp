#include "GlyphardUpdater/GlyphardUpdaterDlg.h"

#include <windowsx.h>
#include <commctrl.h>
#include <shellapi.h>

#include "common/settings/AppFileNames.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "GlyphardUpdater/UpdateCancel.h"
#include "common/io/FileSystem.h"
#include "GlyphardUpdater/res/UpdaterResource.h"
#include "common/update/InstallFailure.h"
#include "winkit/Placement.h"

using common::JoinPath;
using common::kMainProgramName;
using common::kNoUpdateArgument;

namespace glyphard::updater {
namespace {

namespace L = skin_layout;

constexpr UINT kWorkDoneMessage = WM_APP + 1;
constexpr wchar_t kTitle[] = L"Glyphard Updater";
constexpr wchar_t kCancellingText[] = L"업데이트를 취소하는 중입니다.";
constexpr wchar_t kTypefaceFace[] = L"Glyphard";
constexpr int kTextPixels = 13;
// The order matters here and in kBarIds: LayOut pairs entry i with box i of the skin layout.
constexpr int kTextIds[] = {IDC_FILE_NAME, IDC_FILE_COUNT, IDC_BYTE_COUNT};
constexpr int kBarIds[] = {IDC_OVERALL_PROGRESS, IDC_FILE_PROGRESS};

// Zero width and height keep the bitmap's own size. The caller owns the result, which is null when
// loading fails.
HBITMAP LoadSkinBitmap(UINT id) {
    return static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// A missing bitmap measures 0 by 0, which LayOut uses to detect an absent background and to give
// an absent button an empty area.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

void DrawBitmap(HDC target, HBITMAP bitmap, int x, int y) {
    if (bitmap == nullptr) return;
    const SIZE size = BitmapSize(bitmap);
    winkit::MemoryDc source(::CreateCompatibleDC(target));
    // The previous bitmap is selected back before the memory DC goes, so the skin bitmap is not
    // left selected in it.
    HGDIOBJ previous = ::SelectObject(source.get(), bitmap);
    ::BitBlt(target, x, y, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
    ::SelectObject(source.get(), previous);
}

// The interface typeface from this program's resources, private to the process.
HANDLE LoadTypeface() {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(IDR_INTERFACE_FONT), L"GHFONT");
    // Each step passes a failure on as null, so a single test of the bytes covers a missing or
    // unloadable resource.
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr) return nullptr;
    DWORD fonts = 0;
    return ::AddFontMemResourceEx(bytes, ::SizeofResource(module, resource), nullptr, &fonts);
}

}  // namespace

CGlyphardUpdaterDlg::CGlyphardUpdaterDlg(std::wstring programFolder) : folder_(std::move(programFolder)) {}

CGlyphardUpdaterDlg::~CGlyphardUpdaterDlg() {
    // The worker calls virtual methods of this window, so it must have ended before any member is
    // destroyed.
    if (worker_) worker_->Join();
    if (typeface_ != nullptr) ::RemoveFontMemResourceEx(typeface_);
}

INT_PTR CGlyphardUpdaterDlg::DoModal() { return RunModal(::GetModuleHandleW(nullptr), IDD_GLYPHARD_UPDATER); }

BOOL CGlyphardUpdaterDlg::OnInitDialog() {
    HWND window = Window();
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    ::SetWindowTextW(window, kTitle);
    // The window does not take ownership of icons set by WM_SETICON; the members keep them alive.
    bigIcon_.reset(static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_GLYPHARD_UPDATER), IMAGE_ICON,
                                                   ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), 0)));
    smallIcon_.reset(static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_GLYPHARD_UPDATER), IMAGE_ICON,
                                                     ::GetSystemMetrics(SM_CXSMICON),
                                                     ::GetSystemMetrics(SM_CYSMICON), 0)));
    ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));

    background_.reset(LoadSkinBitmap(IDB_UPDATER_BACKGROUND));
    buttons_[0].normal.reset(LoadSkinBitmap(IDB_UPDATER_CLOSE));
    buttons_[0].pressed.reset(LoadSkinBitmap(IDB_UPDATER_CLOSE_PRESSED));
    buttons_[1].normal.reset(LoadSkinBitmap(IDB_UPDATER_CANCEL));
    buttons_[1].pressed.reset(LoadSkinBitmap(IDB_UPDATER_CANCEL_PRESSED));
    // The typeface must be registered before CreateFontW looks it up by name. If that failed,
    // Windows substitutes another face and the window still opens.
    typeface_ = LoadTypeface();
    // A negative height asks for the character height, here 13 pixels, instead of the taller line
    // cell.
    font_.reset(::CreateFontW(-kTextPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                              CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_SWISS, kTypefaceFace));
    textBrush_.reset(::CreateSolidBrush(skin::kSurface));
    LayOut();

    // IUpdateView is a private base, so the conversion has to be made inside the class.
    IUpdateView& view = *this;
    // Started last: the worker may send texts and positions at once, and the bars and fonts must
    // be ready by then.
    worker_ = std::make_unique<UpdateThread>(folder_, view, window, kWorkDoneMessage);
    worker_->Start();
    return TRUE;
}

// Sized to the background and centred on the screen; controls at the pixels the skin was drawn for.
void CGlyphardUpdaterDlg::LayOut() {
    HWND window = Window();
    size_ = BitmapSize(background_.get());
    // Without a background picture the window takes the layout's own size, so the controls still
    // fit.
    if (size_.cx == 0) size_ = SIZE{L::kUpdaterSizeWidth, L::kUpdaterSizeHeight};
    const POINT at = winkit::CentredIn(winkit::WorkAreaOf(window), size_);
    ::SetWindowPos(window, nullptr, at.x, at.y, size_.cx, size_.cy, SWP_NOZORDER);

    for (int i = 0; i < 2; ++i) {
        HWND bar = ::GetDlgItem(window, kBarIds[i]);
        const L::Box& box = L::kUpdaterBars[i];
        ::SetWindowPos(bar, nullptr, box.x, box.y, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
        // Attached before the worker sends positions, with the 0 to 100 range that lets a
        // percentage serve directly as a position.
        bars_[i].Attach(bar);
        bars_[i].SetRange(0, 100);
    }
    for (int i = 0; i < 3; ++i) {
        HWND text = ::GetDlgItem(window, kTextIds[i]);
        const L::Box& box = L::kUpdaterTexts[i];
        ::SetWindowPos(text, nullptr, box.x, box.y, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }

    // The close mark in the top-right corner, and "취소" at its place in the skin.
    const SIZE first = BitmapSize(buttons_[0].normal.get());
    // The mark keeps 10 pixels from the right edge and 6 from the top. With a window 400 wide and
    // a 16 by 16 bitmap the area is 374 to 390 across and 6 to 22 down. A missing bitmap leaves an
    // empty area that no click can hit.
    buttons_[0].area = RECT{size_.cx - first.cx - 10, 6, size_.cx - 10, first.cy + 6};
    const SIZE second = BitmapSize(buttons_[1].normal.get());
    buttons_[1].area = RECT{L::kUpdaterCancel.x, L::kUpdaterCancel.y, L::kUpdaterCancel.x + second.cx,
                            L::kUpdaterCancel.y + second.cy};
}

void CGlyphardUpdaterDlg::Paint(HDC dc) {
    // The background goes first because it covers the whole window, buttons included.
    DrawBitmap(dc, background_.get(), 0, 0);
    for (const CancelButton& button : buttons_) {
        DrawBitmap(dc, button.showsPressed ? button.pressed.get() : button.normal.get(), button.area.left,
                   button.area.top);
    }
}

// Returns the Pressed markers, not indexes into buttons_; ShowPressed translates them. PtInRect
// leaves out the right and bottom edges.
int CGlyphardUpdaterDlg::ButtonAt(POINT point) const {
    if (::PtInRect(&buttons_[0].area, point)) return kFirstButton;
    if (::PtInRect(&buttons_[1].area, point)) return kSecondButton;
    return kNone;
}

// Only the button's area is invalidated, with erasing on, because Paint runs from WM_ERASEBKGND.
void CGlyphardUpdaterDlg::ShowPressed(int button, bool pressed) {
    if (button == kNone) return;
    CancelButton& shown = buttons_[button == kFirstButton ? 0 : 1];
    shown.showsPressed = pressed;
    ::InvalidateRect(Window(), &shown.area, TRUE);
}

void CGlyphardUpdaterDlg::OnLeftButtonDown(POINT point) {
    const int button = ButtonAt(point);
    if (button == kNone) {
        // Anywhere else the window moves with the mouse.
        winkit::DragByFace(Window(), MAKELPARAM(point.x, point.y));
        return;
    }
    // Capture brings the release here even when the mouse has left the window, so a pressed button
    // cannot stay drawn as pressed.
    pressed_ = button;
    ::SetCapture(Window());
    ShowPressed(button, true);
}

void CGlyphardUpdaterDlg::OnLeftButtonUp(POINT point) {
    const int pressed = pressed_;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler then
    // finds nothing pressed and does no work.
    pressed_ = kNone;
    if (pressed == kNone) return;
    ::ReleaseCapture();
    ShowPressed(pressed, false);
    // Releasing outside both buttons takes the click back. Either button will do, as both cancel.
    // The exchange below lets only the first cancel write the text.
    if (ButtonAt(point) == kNone || workDone_) return;
    // Only the downloads stop; an install that has begun runs to its end. The window closes
    // once the worker has ended.
    if (!UpdateCancelled.exchange(true)) ::SetDlgItemTextW(Window(), IDC_FILE_NAME, kCancellingText);
}

void CGlyphardUpdaterDlg::OnWorkDone() {
    if (worker_) worker_->Join();
    workDone_ = true;
    // Told before the program restarts: which file stopped the update, and why.
    if (worker_ && worker_->Outcome().failure) {
        const UpdateOutcome& outcome = worker_->Outcome();
        const std::wstring text = common::update::FailureMessage(*outcome.failure, outcome.recorded, outcome.restored);
        ::MessageBoxW(Window(), text.c_str(), kTitle, MB_OK | MB_ICONWARNING | MB_TOPMOST);
    }
    EndModal(IDOK);
}

// Runs whenever the window is destroyed, so the main program comes back after a cancelled, failed
// or unneeded update too. The program folder is also its working directory.
void CGlyphardUpdaterDlg::RestartMainProgram() const {
    const std::wstring program = JoinPath(folder_, kMainProgramName);
    ::ShellExecuteW(nullptr, L"open", program.c_str(), kNoUpdateArgument, folder_.c_str(), SW_SHOWNORMAL);
}

void CGlyphardUpdaterDlg::ShowStatus(const std::wstring& text) {
    if (UpdateCancelled.load()) return;  // the window says it is cancelling
    ::SetDlgItemTextW(Window(), IDC_FILE_NAME, text.c_str());
}

void CGlyphardUpdaterDlg::ShowProgress(const common::update::ProgressView& view) {
    // After a cancel the counters and bars stay where they were.
    if (UpdateCancelled.load()) return;
    HWND window = Window();
    ::SetDlgItemTextW(window, IDC_BYTE_COUNT, view.byteText.c_str());
    ::SetDlgItemTextW(window, IDC_FILE_COUNT, view.fileCountText.c_str());
    if (view.filePercent) ::SendDlgItemMessageW(window, IDC_FILE_PROGRESS, PBM_SETPOS, *view.filePercent, 0);
    if (view.overallPercent) ::SendDlgItemMessageW(window, IDC_OVERALL_PROGRESS, PBM_SETPOS, *view.overallPercent, 0);
}

void CGlyphardUpdaterDlg::ResetFileBar() {
    ::SendDlgItemMessageW(Window(), IDC_FILE_PROGRESS, PBM_SETRANGE32, 0, 100);
    ::SendDlgItemMessageW(Window(), IDC_FILE_PROGRESS, PBM_SETPOS, 0, 0);
}

// Sets the range only; unlike ResetFileBar it leaves the position as it is.
void CGlyphardUpdaterDlg::ResetOverallBar() {
    ::SendDlgItemMessageW(Window(), IDC_OVERALL_PROGRESS, PBM_SETRANGE32, 0, 100);
}

INT_PTR CGlyphardUpdaterDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Window();
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_ERASEBKGND:
        Paint(reinterpret_cast<HDC>(wParam));
        // A dialog procedure's return value only says that a message was handled, so the erase
        // result goes through DialogResult.
        return DialogResult(window, message, TRUE);
    case WM_CTLCOLORSTATIC: {
        // The texts stand on the skin's white surface.
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetBkColor(dc, skin::kSurface);
        ::SetTextColor(dc, skin::kText);
        // Colour messages are an exception among dialog messages: the brush is returned directly.
        // It must outlive the call, hence the member.
        return reinterpret_cast<INT_PTR>(textBrush_.get());
    }
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return TRUE;
    case WM_LBUTTONUP:
        OnLeftButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return TRUE;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so no release will come: the button is drawn normal and
        // the press forgotten. Capture passing to this window itself is no loss.
        if (pressed_ != kNone && reinterpret_cast<HWND>(lParam) != window) {
            ShowPressed(pressed_, false);
            pressed_ = kNone;
        }
        return TRUE;
    case WM_COMMAND:
        return TRUE;  // Enter and Escape (IDOK, IDCANCEL) do nothing
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself, so they are masked off. Other
        // commands, such as moving, get their default handling.
        return (wParam & 0xFFF0) == SC_CLOSE ? TRUE : FALSE;  // Alt+F4
    case WM_CLOSE:
        return TRUE;  // the window closes when the work has ended
    case kWorkDoneMessage:
        OnWorkDone();
        return TRUE;
    case WM_DESTROY:
        RestartMainProgram();
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace glyphard::updater
