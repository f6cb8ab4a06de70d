#pragma once
// What the sign-in tests under Wine share: a main window stand-in that records what the sign-in
// asks of it, the settings pointed at the local service, and a script that plays the user at a
// modal sign-in dialog.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/activation/ActivationTestSupport.h"
#include "Glyphard/process/AppSettings.h"
#include "Glyphard/process/AppState.h"
#include "tests/online/OnlineTestSupport.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/activation/ProgressView.h"
#include "Glyphard/signin/SignInHost.h"

namespace signin_test {

// "Nothing listens here": the service is down.
inline constexpr wchar_t kServiceDown[] = L"http://127.0.0.1:1";

class MapStore : public glyphard::SettingsStore {
public:
    std::wstring Read(const std::wstring& name, const std::wstring& fallback) override {
        auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    void Write(const std::wstring& name, const std::wstring& value) override { values[name] = value; }
    std::map<std::wstring, std::wstring> values;
};

// The settings of a program whose service address is `base`, everything else as on a fresh
// machine; the program folder is `appPath`.
inline void UseService(const std::wstring& base, const std::wstring& appPath) {
    MapStore store;
    store.values[common::kGlyphardURLValue] = base;
    glyphard::AppState& state = glyphard::TheAppState();
    state.settings = glyphard::LoadSettings(store);
    state.appPath = appPath;
    state.profile = glyphard::ProfileSettings{};
}

class FakeHost : public ISignInHost {
public:
    FakeHost() : folders(folder.Path()), engine(library, fonts, fetcher) {
        library.InitFolders(folders);
        library.m_piece.SetFolders(&library.Folders());
    }

    HWND MainWindow() const override { return nullptr; }
    glyphard::library::CPackage& Library() override { return library; }
    glyphard::activation::IProgressView* Progress() override { return &progress; }
    bool IsWindowShown() const override { return shown; }
    bool IsFirstRun() const override { return firstRun; }
    std::wstring ProductVersion() const override { return L"1.0.0.1"; }
    void SetRegisterInFontsKey(bool on) override { engine.SetRegisterInFontsKey(on); }
    void DeactivateAllFonts() override {
        ++deactivations;
        engine.UnregisterAll(&progress, {});
    }
    void SetSignInVeil(bool shown) override { veil.push_back(shown); }
    void StartTimer(UINT_PTR id, UINT intervalMs) override { timers[id] = intervalMs; }
    void StopTimer(UINT_PTR id) override { timers.erase(id); }
    void SetStatusText(const std::wstring& text) override { status.push_back(text); }
    void OnSignedOut() override { ++signedOut; }
    void SaveSettings() override { ++settingsSaved; }

    int ShowMessage(HWND, const std::wstring& text, const std::wstring& caption, UINT flags) override {
        messages.push_back({text, caption, flags});
        return IDOK;
    }
    INT_PTR ShowServiceNotice(const std::wstring& userId) override {
        notices.push_back(userId);
        return noticeAnswer;
    }
    void OpenInBrowser(const std::wstring& url) override { opened.push_back(url); }
    void CloseProgram() override { ++closes; }

    struct Message {
        std::wstring text, caption;
        UINT flags;
    };

    ScratchFolder folder;  // program folder and all-users data folder
    ScratchFolderSystem folders;
    glyphard::library::CPackage library;
    RecordingFontTable fonts;
    ControlledFetcher fetcher;
    glyphard::activation::FontRegistrationEngine engine;
    RecordingProgress progress;
    bool shown = true;
    bool firstRun = false;
    INT_PTR noticeAnswer = IDCANCEL;

    std::vector<Message> messages;
    std::vector<std::wstring> notices, opened, status;
    int closes = 0;
    std::vector<bool> veil;
    std::map<UINT_PTR, UINT> timers;
    int deactivations = 0, signedOut = 0, settingsSaved = 0;
};

// Plays the user at the next modal dialog of this thread: once the dialog is shown, `act` runs
// (from a thread timer inside the dialog's own loop) until it returns true. The dialog is closed
// with its close button after the deadline, so a failing test cannot hang.
class ModalScript {
public:
    using Act = std::function<bool(HWND dialog)>;
    ModalScript(std::function<HWND()> dialog, Act act, DWORD deadlineMs = 20000)
        : dialog_(std::move(dialog)), act_(std::move(act)), deadline_(::GetTickCount64() + deadlineMs) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 30, &ModalScript::Tick);
    }
    ~ModalScript() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool Done() const { return done_; }
    bool SawDialog() const { return sawDialog_; }
    bool TimedOut() const { return timedOut_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        ModalScript* self = current_;
        if (self == nullptr || self->done_ || self->busy_) return;
        HWND dialog = self->dialog_();
        if (dialog == nullptr || !::IsWindowVisible(dialog)) return;
        self->sawDialog_ = true;
        self->busy_ = true;
        if (::GetTickCount64() > self->deadline_) {
            self->timedOut_ = true;
            self->done_ = true;
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(1060, BN_CLICKED), 0);
        } else {
            self->done_ = self->act_(dialog);
        }
        self->busy_ = false;
    }

    static inline ModalScript* current_ = nullptr;
    std::function<HWND()> dialog_;
    Act act_;
    ULONGLONG deadline_;
    UINT_PTR timer_ = 0;
    bool done_ = false, busy_ = false, sawDialog_ = false, timedOut_ = false;
};

// Types into an edit of the dialog.
inline void Type(HWND dialog, int id, const std::wstring& text) { ::SetDlgItemTextW(dialog, id, text.c_str()); }

inline std::wstring ControlText(HWND dialog, int id) {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

}  // namespace signin_test
