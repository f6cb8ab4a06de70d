#include "Glyphard/companion/CompanionDownload.h"

#include <urlmon.h>

#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"
#include "common/net/FileDownload.h"
#include "common/net/ProgressCallback.h"
#include "common/trust/HeldFile.h"
#include "common/trust/PinnedPublishers.h"
#include "common/xml/XmlNode.h"
#include "winkit/ComApartment.h"

using common::DownloadOptions;
using common::FileDownloadFromURL;
using common::JoinPath;
using common::ProgressCallback;
using common::WriteLog;
using common::XML_Save;

namespace glyphard {
namespace {

// Reports the bytes of one file and stops the download once the program closes.
class CompanionProgress final : public ProgressCallback {
public:
    explicit CompanionProgress(const CompanionJob& job) : job_(job) {}

    // An empty stopRequested means the run cannot be stopped; it is tested first because calling
    // an empty std::function throws.
    static bool Stopped(const CompanionJob& job) { return job.stopRequested && job.stopRequested(); }

protected:
    bool Step(ULONG received, ULONG total) override {
        if (Stopped(job_)) return false;
        // A total of 0 posts no position, which also avoids dividing by zero.
        if (total > 0) {
            // Widened before multiplying: in 32 bits, received * 1000 would overflow past about
            // 4.29 million bytes. 3,000,000 of 4,000,000 bytes give 750.
            const auto perMille = static_cast<WPARAM>(static_cast<unsigned long long>(received) * 1000 / total);
            ::PostMessageW(job_.reportWindow, kCompanionProgress, perMille > 1000 ? 1000 : perMille, 0);
        }
        return true;
    }

private:
    // Held by reference, so the job must outlive the download.
    const CompanionJob& job_;
};

// Downloads one file beside its place and moves it there once whole and, when it is code,
// signed by a pinned publisher.
CompanionOutcome FetchFile(const CompanionJob& job, const CompanionFile& file, const common::trust::PublisherPins& pins) {
    const std::wstring target = JoinPath(job.folder, file.localName);
    const std::wstring part = target + L".part";
    CompanionProgress progress(job);
    DownloadOptions options;
    options.sizeCap = job.sizeCap;
    if (!FileDownloadFromURL(file.url, part, &progress, options)) {
        ::DeleteFileW(part.c_str());
        // A false result does not say why, so the stop is asked again to tell closing from a
        // failed download.
        return CompanionProgress::Stopped(job) ? CompanionOutcome::kStopped : CompanionOutcome::kFailed;
    }
    // The font may be registered from this path by an earlier start of the companion.
    if (file.font) ::RemoveFontResourceW(target.c_str());
    CompanionOutcome outcome = CompanionOutcome::kReady;
    {
        // The block destroys held before the part file is deleted below.
        common::trust::HeldFile held(part);
        const common::trust::TrustVerdict verdict = held.Check(file.localName, pins);
        if (!verdict.trusted) {
            WriteLog(L"[CompanionDownloadThread] %ls refused : %ls", file.fileName.c_str(), verdict.reason.c_str());
            outcome = CompanionOutcome::kRefused;
        } else if (!held.MoveOver(target)) {
            WriteLog(L"[CompanionDownloadThread] %ls cannot replace %ls (%lu)", file.fileName.c_str(),
                     target.c_str(), ::GetLastError());
            outcome = CompanionOutcome::kFailed;
        }
    }
    if (outcome != CompanionOutcome::kReady) ::DeleteFileW(part.c_str());
    return outcome;
}

CompanionOutcome Download(const CompanionJob& job) {
    // The launcher passes a null manifest when it could read neither the server's nor the stored
    // one.
    if (!job.manifest) return CompanionOutcome::kNoFiles;
    const CompanionPlan plan = PlanCompanionFiles(*job.manifest, job.updateAddress);
    if (!plan.hasFileList) return CompanionOutcome::kNoFiles;
    // A refused name is logged and skipped; the other files are still fetched.
    for (const std::wstring& name : plan.refused) {
        WriteLog(L"[CompanionDownloadThread] Invalid FILENAME skipped : %ls", name.c_str());
    }
    const common::trust::PublisherPins pins = common::trust::LoadPinnedPublishers();
    ::PostMessageW(job.reportWindow, kCompanionOpened, plan.files.size(), 0);
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (CompanionProgress::Stopped(job)) return CompanionOutcome::kStopped;
        ::PostMessageW(job.reportWindow, kCompanionFileStarted, i, 0);
        const CompanionOutcome outcome = FetchFile(job, plan.files[i], pins);
        if (outcome != CompanionOutcome::kReady) return outcome;
    }
    // Only now: a manifest stored earlier would let the next check start an incomplete companion.
    if (!XML_Save(JoinPath(job.folder, kCompanionManifest), *job.manifest)) {
        WriteLog(L"[CompanionDownloadThread] %ls cannot be written", kCompanionManifest);
        return CompanionOutcome::kFailed;
    }
    return CompanionOutcome::kReady;
}

}  // namespace

CompanionOutcome CompanionDownloadThread(const CompanionJob& job) {
    // Declared before the download so that COM stays initialised until it has returned.
    winkit::ComApartment apartment;
    const CompanionOutcome outcome = Download(job);
    if (outcome == CompanionOutcome::kNoFiles) {
        WriteLog(L"[CompanionDownloadThread] no manifest with a file list; %ls not started", kCompanionProgram);
    }
    ::PostMessageW(job.reportWindow, kCompanionEnded, static_cast<WPARAM>(outcome), 0);
    // Posted after kCompanionEnded, so when one thread owns both windows it meets the end of the
    // run first.
    if (outcome == CompanionOutcome::kReady) ::PostMessageW(job.mainWindow, job.readyMessage, 0, 0);
    return outcome;
}

}  // namespace glyphard
