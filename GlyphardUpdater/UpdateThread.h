#pragma once
// The updater's work, on a thread of its own: put back an install a crash cut short; fetch the
// offered manifest and compare it with the installed one; then check the release whole (names,
// sizes, folders, room), download every listed file into "update", each held to its listed size
// and checked (signature, version) as it arrives, and, once the main program has ended, install
// them all or nothing with the manifest replaced last. The first file that fails stops the
// update: nothing is installed, the user is told which file and why, and the release is recorded
// so the next start does not ask about it again. Ends by posting `doneMessage` to the window.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GlyphardUpdater/ReleaseInstall.h"
#include "GlyphardUpdater/UpdateView.h"
#include "common/update/InstallFailure.h"
#include "common/update/ReleasePlan.h"
#include "common/update/UpdateManifest.h"
#include "common/update/UpdateProgress.h"
#include "common/xml/XmlNode.h"

namespace common::trust {
struct PublisherPins;
}

namespace glyphard::updater {

struct UpdateOutcome {
    bool updated = false;  // every file installed and the manifest replaced
    std::optional<common::update::InstallFailure> failure;
    bool recorded = false;  // the failed release was recorded: not offered again at start
    bool restored = true;   // every file is as it was (else the journal stays for the next start)
};

class UpdateThread {
public:
    UpdateThread(std::wstring programFolder, IUpdateView& view, HWND window, UINT doneMessage);
    ~UpdateThread();

    void Start();
    // Waits for the thread (it has posted its message or is about to).
    void Join();
    const UpdateOutcome& Outcome() const { return outcome_; }

private:
    struct ReleaseEntry {
        common::update::PlannedFile planned;
        StagedFile staged;
        bool fetched = false;  // this run asked for it (whatever was there before is gone)
    };
    using Failure = std::optional<common::update::InstallFailure>;

    void Run();
    bool PutBackInterruptedInstall();
    bool WaitForMainProgram();
    bool FetchManifests();
    void Update();
    void ReadSummary();
    Failure PlanFiles();
    Failure DownloadFiles();
    Failure DownloadFile(ReleaseEntry& entry);
    Failure CheckDownload(ReleaseEntry& entry, const common::trust::PublisherPins& pins);
    Failure InstallFiles();
    void DiscardDownloads();
    void RecordFailure(const common::update::InstallFailure& failure);
    std::wstring InProgramFolder(const std::wstring& relative) const;

    std::wstring folder_;
    IUpdateView& view_;
    HWND window_;
    UINT doneMessage_;
    std::thread thread_;

    std::wstring serviceRoot_;
    std::unique_ptr<common::XmlNode> installed_;
    std::unique_ptr<common::XmlNode> offered_;
    common::update::UpdateManifest manifest_;
    std::vector<ReleaseEntry> files_;
    std::uint64_t totalSize_ = 0;
    common::update::UpdateProgress progress_;
    UpdateOutcome outcome_;
};

}  // namespace glyphard::updater
