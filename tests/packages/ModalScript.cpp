/*
 * Runs scripted steps from a thread timer, so they advance inside whichever message loop is
 * active. Tick reaches the current script through g_running and calls Poll, which looks for the
 * window of the step at next_, moves on and lets the step act. When a step's time runs out,
 * Abandon marks the script as failed and ends the thread's visible dialogs, which lets the blocked
 * call return.
 */
#include "tests/packages/ModalScript.h"

#include <windowsx.h>

#include <cstdlib>
#include <fstream>

#include "winkit/Gdi.h"

namespace package_test {
namespace {

// The timer callback carries no object pointer, so Tick finds its script here. Start replaces the
// pointer, so one script is driven at a time.
ModalScript* g_running = nullptr;

// Points to the caller's strings, which is enough because the enumeration ends before
// FindThreadWindow returns.
struct Search {
    const std::wstring* title;
    const std::wstring* containing;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    if (!::IsWindowVisible(window) || TextOf(window) != *search->title) return TRUE;
    if (!search->containing->empty()) {
        HWND text = ::GetDlgItem(window, 0xFFFF);  // a message box's text
        if (text == nullptr || TextOf(text).find(*search->containing) == std::wstring::npos) return TRUE;
    }
    search->found = window;
    return FALSE;
}

BOOL CALLBACK EndDialogOf(HWND window, LPARAM) {
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    // Limited to the system's dialog class, which message boxes share, so other windows of the
    // thread stay open.
    if (std::wstring(className) == L"#32770" && ::IsWindowVisible(window)) ::EndDialog(window, IDABORT);
    return TRUE;
}

// With GH_TEST_SCREENSHOTS naming a folder, every window a step acts on is saved there first as
// it shows on the screen (a bitmap file named after the step), for looking at the dialogs.
void SaveScreenshot(HWND window, int number) {
    const char* folder = std::getenv("GH_TEST_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') return;
    RECT area{};
    ::GetWindowRect(window, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    winkit::WindowDc screen(nullptr);
    winkit::MemoryDc memory(::CreateCompatibleDC(screen.get()));
    BITMAPINFO info = winkit::TopDownBitmapInfo(width, height, 24);
    void* bits = nullptr;
    winkit::BitmapHandle bitmap(::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || bits == nullptr) return;
    winkit::SelectGuard selected(memory.get(), bitmap.get());
    ::BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
    ::GdiFlush();
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels need 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * height), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    std::ofstream out(std::string(folder) + "\\shot-" + std::to_string(::GetCurrentProcessId()) + "-" +
                          std::to_string(number) + ".bmp",
                      std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride * height));
}

}  // namespace

std::wstring TextOf(HWND window) {
    // Longer text is cut to 2047 characters.
    wchar_t text[2048] = {};
    ::GetWindowTextW(window, text, 2048);
    return text;
}

std::wstring ItemText(HWND dialog, int id) { return TextOf(::GetDlgItem(dialog, id)); }

HWND FindThreadWindow(const std::wstring& title, const std::wstring& containing) {
    Search search{&title, &containing};
    ::EnumThreadWindows(::GetCurrentThreadId(), &MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Sends the dialog the button's notification without touching the button itself, so selecting an
// option needs BM_CLICK instead.
void Click(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void ClickAt(HWND window, int x, int y) {
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The low 1 is the repeat count; bit 29 says that Alt is held down.
void PressKey(HWND window, UINT message, WPARAM key) {
    ::PostMessageW(window, message, key, message == WM_SYSKEYDOWN ? (1 << 29) | 1 : 1);
}

ModalScript::~ModalScript() {
    if (timer_ != 0) ::KillTimer(nullptr, timer_);
    // A newer script may have taken over, and destroying an older one must not stop it.
    if (g_running == this) g_running = nullptr;
}

ModalScript& ModalScript::On(const std::wstring& title, Act act, const std::wstring& containing) {
    std::wstring label = title + (containing.empty() ? L"" : L" / " + containing);
    // The strings are copied into the lambda because the search runs after On has returned.
    return Then(std::move(label), [title, containing] { return FindThreadWindow(title, containing); }, std::move(act));
}

ModalScript& ModalScript::Then(std::wstring label, Find find, Act act) {
    steps_.push_back({std::move(label), std::move(find), std::move(act)});
    return *this;
}

void ModalScript::Start(DWORD stepDeadlineMs) {
    stepDeadlineMs_ = stepDeadlineMs;
    stepStarted_ = ::GetTickCount64();
    g_running = this;
    // Without a window the system picks the timer id, which the destructor needs.
    timer_ = ::SetTimer(nullptr, 0, 15, &ModalScript::Tick);
}

std::wstring ModalScript::Failure() const {
    if (!failed_ && next_ == steps_.size()) return {};
    return L"waiting for: " + (next_ < steps_.size() ? steps_[next_].label : std::wstring(L"?"));
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_running != nullptr) g_running->Poll();
}

void ModalScript::Poll() {
    if (failed_ || next_ >= steps_.size()) return;
    Step& step = steps_[next_];
    if (HWND window = step.find()) {
        // Shared by all scripts of the process, so their pictures do not overwrite each other.
        static int shots = 0;
        SaveScreenshot(window, ++shots);
        // Advanced before the step acts, so a tick during the action cannot run the same step
        // twice.
        ++next_;
        stepStarted_ = ::GetTickCount64();
        step.act(window);
        return;
    }
    // Checked only after the search has failed, so a window that appears late is still accepted.
    if (::GetTickCount64() - stepStarted_ > stepDeadlineMs_) Abandon();
}

void ModalScript::Abandon() {
    failed_ = true;
    ::EnumThreadWindows(::GetCurrentThreadId(), &EndDialogOf, 0);
}

}  // namespace package_test
