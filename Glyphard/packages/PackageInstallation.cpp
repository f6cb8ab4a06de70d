#include "Glyphard/packages/PackageInstallation.h"

#include <windows.h>

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/AppState.h"
#include "GlyphardDll/GlyphardDll.h"
#include "Glyphard/packages/PackagePaths.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"
#include "common/log/Log.h"

using common::FileExists;
using common::WriteLog;
using common::kPackageDocumentName;

// Any failure to get the attributes counts as "no such file". PackageInstaller also passes this
// function to FindPackageFile as its test.
bool IsExistingFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// folder_ is derived from the cleaned packageFile_, so packageFile_ has to stay declared before
// it: members are initialised in declaration order.
PackageInstallation::PackageInstallation(std::wstring packageFile, PackageInstallTarget target)
    : packageFile_(CollapseDoubledBackslashes(packageFile)),
      folder_(PackageFolderOf(packageFile_)),
      target_(std::move(target)) {}

bool PackageInstallation::ReadPackageFile() {
    // Cleared first, so a failed second read does not leave the values of the earlier one.
    fields_ = {};
    return ReadPackageFileFields(packageFile_, fields_);
}

std::wstring PackageInstallation::DocumentPath() const {
    return JoinPackagePath(target_.programFolder, common::kPackageDocumentName);
}
std::wstring PackageInstallation::ArchivePath() const { return JoinPackagePath(folder_, kPackageArchiveName); }
std::wstring PackageInstallation::LicencePath() const { return JoinPackagePath(folder_, kPackageLicenceName); }

void PackageInstallation::CopyPicture() {
    const std::wstring picture = AcceptPackageFileName(fields_.imageFile, L"ImageFile");
    // An empty or refused name skips the copy and ends in the same log line as a copy that
    // returned 0.
    const bool copied = !picture.empty() && Package_ImageCopy(JoinPackagePath(folder_, picture).c_str(),
                                                              fields_.packageCode.c_str(),
                                                              target_.programFolder.c_str()) != 0;
    if (!copied) WriteLog(L"CPackage_InstallDlg::Package_ImageCopy() Fail!!!...");
}

PackageInstallOutcome PackageInstallation::Install(const std::wstring& userId, bool registerAll,
                                                   const Progress& progress) {
    const std::wstring document = DocumentPath();
    if (!FileExists(document)) CreatePackage(document.c_str());
    if (Package_XML_Process(userId.c_str(), document.c_str(), packageFile_.c_str(), registerAll ? 1 : 0) == 0) {
        const DWORD error = ::GetLastError();
        WriteLog(L"[CPackage_InstallDlg] Package_XML_Process failed : %ls (%lu)", packageFile_.c_str(), error);
        return error == kPackageTextNotKept ? PackageInstallOutcome::TextNotKept : PackageInstallOutcome::DocumentFailed;
    }
    CopyPicture();

    const std::wstring archive = ArchivePath();
    if (!FileExists(archive)) return PackageInstallOutcome::ArchiveMissing;
    if (!glyphard::library::EnsureLibraryFolder(target_.fontFolder)) return PackageInstallOutcome::FontsIncomplete;

    if (glyphard::TheAppState().verboseLogging) WriteLog(L"CPackage_InstallDlg::Copy TTE to Local Start...");
    if (progress.start) progress.start(static_cast<int>(fields_.fontFileNames.size()));
    const PackageFontCopyResult copy =
        CopyPackageFonts(archive, fields_.fontFileNames, target_.fontFolder, target_.entrySizeCap,
                         target_.totalSizeCap, progress.step);
    WriteLog(L"[CPackage_InstallDlg] %ls : %d fonts unpacked, %d not in the archive, %d refused",
             fields_.packageName.c_str(), copy.copied, copy.notInArchive, copy.refused);
    if (copy.stopped) return PackageInstallOutcome::Stopped;
    if (copy.openStatus != ZipStatus::Ok || copy.refused > 0) return PackageInstallOutcome::FontsIncomplete;
    return PackageInstallOutcome::Installed;
}
