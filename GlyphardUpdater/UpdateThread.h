#pragma once
// The updater's work, on a thread of its own: fetch the offered manifest and compare it with the
// installed one; then read the release's summary, download every listed file into "update",
// and (unless cancelled) install them once the main program has ended. The installed manifest
// is replaced only when every file installed, so a release that did not install completely is
// offered again at the next start. Ends by posting `doneMessage` to the window.

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "UpdateView.h"
#include "update/ReleaseFile.h"
#include "update/UpdateManifest.h"
#include "update/UpdateProgress.h"
#include "xml/XmlNode.h"

namespace common::trust {
struct PublisherPins;
}

namespace glyphard::updater {

struct UpdateOutcome {
    bool updated = false;        // every file installed and the manifest replaced
    std::size_t refused = 0;     // files not installed because their name or signature was refused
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
    struct PlannedFile {
        common::update::ReleaseFile release;
        bool downloaded = false;
    };

    void Run();
    bool FetchManifests();
    void ReadSummary();
    void DownloadFiles();
    void InstallFiles();
    bool InstallFile(const PlannedFile& file, const common::trust::PublisherPins& pins);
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
    std::vector<PlannedFile> files_;
    common::update::UpdateProgress progress_;
    UpdateOutcome outcome_;
};

}  // namespace glyphard::updater
