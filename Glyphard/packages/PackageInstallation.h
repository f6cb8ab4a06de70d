#pragma once
// One package installation after the user has agreed: the package document gains the package
// (through GlyphardDll), its picture goes to the images folder and its fonts are unpacked into
// the package fallback store. Shared by the installation dialog and the sample library.

#include <cstdint>
#include <functional>
#include <string>

#include "Glyphard/packages/PackageFile.h"
#include "Glyphard/packages/PackageFontCopy.h"

struct PackageInstallTarget {
    std::wstring programFolder;    // holds Package.dat and the images folder
    std::wstring fontFolder;       // the package fallback store; made when missing
    std::uint64_t entrySizeCap = kDefaultEntrySizeCap;
    std::uint64_t totalSizeCap = UINT64_MAX;  // all the fonts of one package together
};

// True when `path` names an existing file (not a folder).
bool IsExistingFile(const std::wstring& path);

enum class PackageInstallOutcome {
    Installed,
    DocumentFailed,   // the package routine refused the package file: nothing changed
    TextNotKept,      // the package holds text the package document cannot keep: nothing changed
    ArchiveMissing,   // the package is in the document, its "Fonts.zip" is not there
    FontsIncomplete,  // the archive could not be opened or a font failed to unpack
    Stopped,          // the program is closing
};

class PackageInstallation {
public:
    PackageInstallation(std::wstring packageFile, PackageInstallTarget target);

    // Reads the package file; false when it cannot be read (the fields stay empty).
    bool ReadPackageFile();
    const PackageFileFields& Fields() const { return fields_; }
    const std::wstring& PackageFile() const { return packageFile_; }
    const std::wstring& PackageFolder() const { return folder_; }
    std::wstring DocumentPath() const;
    std::wstring ArchivePath() const;
    std::wstring LicencePath() const;

    // Called once the number of fonts is known, then after every font (false: stop).
    struct Progress {
        std::function<void(int fontCount)> start;
        FontCopyStep step;
    };
    // Steps after the agreement; `userId` is empty when nobody is signed in.
    PackageInstallOutcome Install(const std::wstring& userId, bool registerAll, const Progress& progress);

    // The document changed on disk: whatever the outcome, the library must be read again.
    static bool ChangesDocument(PackageInstallOutcome outcome) {
        return outcome != PackageInstallOutcome::DocumentFailed && outcome != PackageInstallOutcome::TextNotKept;
    }

private:
    void CopyPicture();

    std::wstring packageFile_;
    std::wstring folder_;
    PackageInstallTarget target_;
    PackageFileFields fields_;
};
