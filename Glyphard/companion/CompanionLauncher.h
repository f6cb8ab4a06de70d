#pragma once
// The companion lettering program behind button 1100: its folder is made, its manifest checked
// with the service, its files fetched on a thread of its own when needed, and, once ready
// (WM_USER+5), its fonts registered and the program started from its folder. One run at a time;
// the main window's close stops the download at its next notification, and the launcher waits
// for its thread before it goes.

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Glyphard/companion/CompanionDownload.h"
#include "Glyphard/parts/IMainWindowHost.h"
#include "winkit/Window.h"

namespace glyphard {

class CompanionLauncher final : private winkit::Window {
public:
    explicit CompanionLauncher(IMainWindowHost& host);
    ~CompanionLauncher() override;

    // Button 1100.
    void OpenCompanion();
    // WM_USER+5.
    void StartCompanion();

private:
    // Prepares the folders and decides: the download thread, or the ready message at once.
    void CheckCompanion(const std::wstring& name, const std::wstring& programFile, const std::wstring& updateAddress,
                        UINT readyMessage);
    void StartDownload(std::unique_ptr<common::XmlNode> manifest, const std::wstring& updateAddress, UINT readyMessage);
    void JoinDownload();
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnEnded(CompanionOutcome outcome);

    IMainWindowHost& host_;
    std::wstring folder_;
    std::unique_ptr<CompanionJob> job_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    std::vector<std::wstring> fileNames_;  // of the running download, for the progress title
};

}  // namespace glyphard
