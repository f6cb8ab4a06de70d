// ghsample: installs the sample package into a program folder through the program's own
// installation routines (package document, picture, fonts unpacked into the library), with
// every font switched on. scripts/run.sh runs it once per Wine prefix, so the quick-start run
// opens on a library that came in the way every package comes in. The user's agreement is
// running the script; the program itself always asks in its dialogs.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Glyphard/library/Win32LibraryFolderSystem.h"
#include "Glyphard/online/UnzipEntryCap.h"
#include "Glyphard/packages/PackageInstallation.h"
#include "Glyphard/packages/PackagePaths.h"

using glyphard::library::InitFolders;
using glyphard::library::LibraryFolders;
using glyphard::library::Win32LibraryFolderSystem;

using glyphard::online::ReadUnzipEntryCap;

namespace {

const wchar_t* OutcomeText(PackageInstallOutcome outcome) {
    switch (outcome) {
    case PackageInstallOutcome::Installed:
        return L"installed";
    case PackageInstallOutcome::DocumentFailed:
        return L"the package routine refused the package file";
    case PackageInstallOutcome::TextNotKept:
        return L"the package holds text the package document cannot keep";
    case PackageInstallOutcome::ArchiveMissing:
        return L"Fonts.zip is missing";
    case PackageInstallOutcome::FontsIncomplete:
        return L"some fonts could not be unpacked";
    case PackageInstallOutcome::Stopped:
        return L"stopped";
    }
    return L"?";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: ghsample PROGRAM-FOLDER PACKAGE-FOLDER\n");
        return 2;
    }
    const std::wstring programFolder = argv[1];
    const std::wstring packageFile = FindPackageFile(argv[2], IsExistingFile);
    if (packageFile.empty()) {
        std::fwprintf(stderr, L"ghsample: no package file in %ls\n", argv[2]);
        return 1;
    }
    Win32LibraryFolderSystem system;
    const LibraryFolders folders = InitFolders(system).folders;
    PackageInstallation installation(packageFile, {programFolder, folders.packageFallbackStore, ReadUnzipEntryCap()});
    if (!installation.ReadPackageFile()) {
        std::fwprintf(stderr, L"ghsample: %ls is not a package file\n", packageFile.c_str());
        return 1;
    }
    const PackageInstallOutcome outcome = installation.Install(L"", true, {});
    std::fwprintf(outcome == PackageInstallOutcome::Installed ? stdout : stderr, L"ghsample: %ls\n",
                  OutcomeText(outcome));
    return outcome == PackageInstallOutcome::Installed ? 0 : 1;
}
