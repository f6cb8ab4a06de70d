// Feeds hostile manifests to the rules both programs apply to them: reading the values, the
// version comparison, where each listed file would be fetched from and installed to, the plan of
// the whole release against a cap, the updater's records read from the same tree; and the same
// bytes to the signature check's rules (pinned thumbprints, program files, the version a program
// file declares).
// Input: the manifest's XML text (UTF-8), or a program file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/text/TextConversion.h"
#include "common/trust/ExecutableRule.h"
#include "common/trust/FileVersion.h"
#include "common/trust/PublisherPins.h"
#include "common/update/ManifestVersion.h"
#include "common/update/ReleaseFile.h"
#include "common/update/ReleasePlan.h"
#include "common/update/UpdateDecision.h"
#include "common/update/UpdateManifest.h"
#include "common/update/UpdateProgress.h"
#include "common/update/UpdaterRecords.h"
#include "common/xml/XmlNode.h"

using common::Utf8ToWide;
using common::XmlNode;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// An installed path never climbs out of the program folder, never names a drive, and never
// names one of the user's documents.
void CheckInstallPath(const std::wstring& path) {
    Check(!path.empty() && path.front() != L'\\' && path.back() != L'\\');
    Check(path.find(L':') == std::wstring::npos && path.find(L'/') == std::wstring::npos);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(L'\\', start);
        const std::wstring part = path.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        Check(!part.empty() && part != L"." && part != L"..");
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    Check(!common::update::IsUserDocument(path));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring text = Utf8ToWide(bytes);

    XmlNode root;
    if (root.Load(text.c_str()) != nullptr) {
        const common::update::UpdateManifest manifest = common::update::ReadManifest(root);
        bool badge = false;
        common::update::IsNewerVersion(manifest.version, manifest.comment, true, badge);
        common::update::DecideUpdaterStart(&root, &root);
        common::update::UpdateProgress progress;
        progress.Begin(manifest.fileCount, manifest.transferSize);
        for (const common::update::ManifestFile& file : manifest.files) {
            const common::update::ReleaseFile planned = common::update::PlanReleaseFile(file.fileName);
            if (planned.refusal.empty() && !planned.updaterCopy) CheckInstallPath(planned.installPath);
            const std::wstring url =
                common::update::ReleaseFileUrl(L"http://h", manifest.updateDate, manifest.version, file.fileName);
            Check(url.find_first_of(L"?#\\ ") == std::wstring::npos);
            progress.StartFile();
            const common::update::ProgressView view = progress.OnProgress(common::update::ParseCount(file.fileSize), manifest.transferSize);
            Check(!view.overallPercent || (*view.overallPercent >= 0 && *view.overallPercent <= 100));
        }
        // A plan without a failure holds every entry, each within the cap and counted in the total.
        constexpr std::uint64_t kCap = 1u << 20;
        const common::update::ReleasePlan plan = common::update::PlanRelease(manifest, kCap);
        Check(plan.failure.has_value() || plan.files.size() == manifest.files.size());
        for (const common::update::PlannedFile& file : plan.files) {
            Check(file.size <= kCap && file.size <= plan.totalSize && file.release.refusal.empty());
        }
        common::update::ReadFailedRelease(root);
        common::update::ReadInstallJournal(root);
    }
    const common::update::Version version = common::update::ParseVersion(text);
    Check(common::update::CompareVersions(version, version) == 0);

    const common::trust::PublisherPins pins = common::trust::ParsePublisherPins(text);
    for (const common::trust::Thumbprint& thumbprint : pins.thumbprints) {
        Check(common::trust::ParsePublisherPins(common::trust::ThumbprintHex(thumbprint)).Contains(thumbprint));
    }
    common::trust::IsPortableExecutable(bytes);
    common::trust::ReadFileVersion([&bytes](std::uint64_t offset, std::size_t length) {
        return offset >= bytes.size() ? std::string() : bytes.substr(offset, length);
    });
    common::trust::HasExecutableExtension(text);
    return 0;
}
