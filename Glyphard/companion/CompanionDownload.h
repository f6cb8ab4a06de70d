#pragma once
// The companion's download, on a thread of its own: every file of the manifest into the
// companion's folder, each to a temporary sibling first and put in place only when whole (and,
// for a program, signed by a pinned publisher); the manifest "update.dat" last, once every file
// arrived. It reports through the window messages below and never touches the main window's
// objects, so the main window may wait for it at close.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "Glyphard/companion/CompanionPlan.h"

namespace common {
class XmlNode;
}

namespace glyphard {

// Posted to the reporting window: the download opened (wParam: number of files), a file began
// (wParam: its index), bytes arrived (wParam: per mille of the file), the run ended (wParam:
// CompanionOutcome).
inline constexpr UINT kCompanionOpened = WM_APP + 51;
inline constexpr UINT kCompanionFileStarted = WM_APP + 52;
inline constexpr UINT kCompanionProgress = WM_APP + 53;
inline constexpr UINT kCompanionEnded = WM_APP + 54;

enum class CompanionOutcome : WPARAM {
    kReady,     // every file in place, "update.dat" stored, the ready message posted
    kNoFiles,   // the manifest has no file list: nothing to start
    kFailed,    // a download failed or a file could not be put in place
    kRefused,   // a program was not signed by a pinned publisher
    kStopped,   // the program is closing
};

struct CompanionJob {
    std::wstring folder;         // the companion's folder
    std::wstring updateAddress;  // the base of the file addresses
    std::unique_ptr<common::XmlNode> manifest;
    std::uint64_t sizeCap = 0;
    HWND reportWindow = nullptr;  // receives the messages above
    HWND mainWindow = nullptr;    // receives `readyMessage` after kReady
    UINT readyMessage = 0;
    std::function<bool()> stopRequested;  // asked between files and at every notification (any thread)
};

// The thread's body (COM is initialised on the calling thread for the downloads).
CompanionOutcome CompanionDownloadThread(const CompanionJob& job);

}  // namespace glyphard
