// The settings dialog behind button 1107, and the start-with-Windows entries kept in line with
// "AutoStart" at every start.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Glyphard/process/AppState.h"
#include "Glyphard/autostart/AutoStart.h"
#include "Glyphard/dialogs/ConfigDlg.h"
#include "Glyphard/online/OsInfo.h"
#include "Glyphard/parts/ISettingsDialogPart.h"

using glyphard::online::CurrentOsInfo;
using glyphard::online::GetOSInfo;
using glyphard::online::OsInfo;

namespace glyphard {
namespace {

// The running program's full path, as the system reports it.
std::wstring RunningProgramPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

WindowsIdentity RunningWindows() {
    GetOSInfo();
    const OsInfo& os = CurrentOsInfo();
    return WindowsIdentity{os.major, os.minor, os.bitness};
}

class SettingsDialogPart final : public ISettingsDialogPart {
public:
    explicit SettingsDialogPart(IMainWindowHost& host) : host_(host) {}

    void RunSettings() override {
        if (!dialog_) {
            IMainWindowHost& host = host_;
            dialog_ = std::make_unique<CConfigDlg>([&host] { return host.Window(); },
                                                   [this](bool on) { Apply(on); });
        }
        dialog_->DoModal();
    }

    // At every start, so that the entries follow the program when its folder moved.
    void ApplyAutoStart() override { Apply(TheAppState().profile.autoStart); }

private:
    void Apply(bool on) { glyphard::ApplyAutoStart(on, RunningProgramPath(), RunningWindows()); }

    IMainWindowHost& host_;
    std::unique_ptr<CConfigDlg> dialog_;
};

}  // namespace

std::unique_ptr<ISettingsDialogPart> CreateSettingsDialogPart(IMainWindowHost& host) {
    return std::make_unique<SettingsDialogPart>(host);
}

}  // namespace glyphard
