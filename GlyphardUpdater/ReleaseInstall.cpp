#include "GlyphardUpdater/ReleaseInstall.h"

#include <windows.h>

#include <utility>

#include "common/settings/AppFileNames.h"
#include "GlyphardUpdater/InstallTarget.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/update/ReleaseFile.h"
#include "common/update/UpdateManifest.h"
#include "common/update/UpdaterRecords.h"
#include "common/xml/XmlNode.h"

using common::FileExists;
using common::JoinPath;
using common::XML_Load;
using common::XML_Save;
using common::XmlNode;
using common::kDownloadedManifestName;
using common::kInstallJournalName;
using common::kInstalledManifestName;
using common::kPreviousFilesFolderName;

namespace glyphard::updater {
namespace {

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

bool Move(const std::wstring& from, const std::wstring& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(), kMoveFlags) != FALSE;
}

// Old files a finished install could not delete (one was in use) go before the next one.
void EmptyFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(JoinPath(folder, L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        ::DeleteFileW(JoinPath(folder, found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

std::wstring InstalledManifestText(const std::wstring& folder) {
    XmlNode installed;
    if (!XML_Load(JoinPath(folder, kInstalledManifestName), installed)) return {};
    return common::update::ManifestText(installed);
}

}  // namespace

ReleaseInstall::ReleaseInstall(std::wstring programFolder, std::vector<StagedFile*> files, std::wstring manifest)
    : folder_(std::move(programFolder)), files_(std::move(files)), manifest_(std::move(manifest)),
      movedOld_(files_.size(), false) {}

bool ReleaseInstall::Succeeded(bool done) {
    if (!done) error_ = ::GetLastError();
    return done;
}

std::wstring ReleaseInstall::Backup(std::size_t file) const {
    return JoinPath(JoinPath(folder_, kPreviousFilesFolderName), files_[file]->fileName);
}

bool ReleaseInstall::BeginJournal() {
    const std::wstring previous = JoinPath(folder_, kPreviousFilesFolderName);
    ::CreateDirectoryW(previous.c_str(), nullptr);
    EmptyFolder(previous);
    common::update::InstallJournal journal{manifest_, {}};
    for (std::size_t i = 0; i < files_.size(); ++i) {
        movedOld_[i] = FileExists(files_[i]->target);
        journal.files.push_back(common::update::JournalEntry{files_[i]->fileName, movedOld_[i]});
    }
    XmlNode root;
    common::update::WriteInstallJournal(journal, root);
    return Succeeded(XML_Save(JoinPath(folder_, kInstallJournalName), root));
}

bool ReleaseInstall::MoveOldAside(std::size_t file) {
    return !movedOld_[file] || Succeeded(Move(files_[file]->target, Backup(file)));
}

bool ReleaseInstall::PlaceNew(std::size_t file) {
    return Succeeded(files_[file]->held->MoveOver(files_[file]->target));
}

bool ReleaseInstall::CommitManifest() {
    return Succeeded(Move(JoinPath(folder_, kDownloadedManifestName), JoinPath(folder_, kInstalledManifestName)));
}

bool ReleaseInstall::TakeBackNew(std::size_t file) { return files_[file]->held->MoveOver(files_[file]->download); }

bool ReleaseInstall::PutOldBack(std::size_t file) {
    return !movedOld_[file] || Move(Backup(file), files_[file]->target);
}

void ReleaseInstall::EndJournal(bool committed) {
    ::DeleteFileW(JoinPath(folder_, kInstallJournalName).c_str());
    const std::wstring previous = JoinPath(folder_, kPreviousFilesFolderName);
    if (committed) EmptyFolder(previous);
    ::RemoveDirectoryW(previous.c_str());
}

bool HasInterruptedInstall(const std::wstring& programFolder) {
    return FileExists(JoinPath(programFolder, kInstallJournalName));
}

bool RestoreInterruptedInstall(const std::wstring& programFolder) {
    const std::wstring journalPath = JoinPath(programFolder, kInstallJournalName);
    const std::wstring previous = JoinPath(programFolder, kPreviousFilesFolderName);
    XmlNode root;
    if (!XML_Load(journalPath, root)) {
        ::DeleteFileW(journalPath.c_str());  // unreadable: it can name nothing to put back
        return true;
    }
    const common::update::InstallJournal journal = common::update::ReadInstallJournal(root);
    bool back = true;
    if (journal.manifest.empty() || journal.manifest != InstalledManifestText(programFolder)) {
        for (auto entry = journal.files.rbegin(); entry != journal.files.rend(); ++entry) {
            // The names were checked before they were written; they are checked again here.
            const common::update::ReleaseFile release = common::update::PlanReleaseFile(entry->fileName);
            if (!release.refusal.empty() || release.updaterCopy) continue;
            const InstallTarget target = ResolveInstallTarget(programFolder, release.installPath);
            if (target.path.empty()) continue;
            const std::wstring backup = JoinPath(previous, entry->fileName);
            if (FileExists(backup)) {
                back = Move(backup, target.path) && back;
            } else if (!entry->movedOld && FileExists(target.path)) {
                back = ::DeleteFileW(target.path.c_str()) != FALSE && back;  // new: there was none before
            }
        }
    }
    if (!back) return false;
    ::DeleteFileW(journalPath.c_str());
    EmptyFolder(previous);
    ::RemoveDirectoryW(previous.c_str());
    return true;
}

}  // namespace glyphard::updater
