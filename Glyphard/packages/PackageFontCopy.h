#pragma once
// Unpacking a package's fonts from its "Fonts.zip" into the package fallback store: every font
// of the package file's list, in order, from the first archive entry of the same base name.
// Only font files are unpacked; any other name the list holds is logged and skipped.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "unzip/ZipArchive.h"

struct PackageFontCopyResult {
    ZipStatus openStatus = ZipStatus::Ok;  // the archive itself; nothing was copied unless Ok
    int copied = 0;
    int notInArchive = 0;  // fonts of the list without a matching entry
    int refused = 0;       // names that are not bare font file names, and entries that failed
    bool stopped = false;  // the step callback asked to stop
    bool overTotalCap = false;  // the fonts would unpack to more than the total cap: none was
};

// Called after each font of the list with the number of fonts done; false stops the copy.
using FontCopyStep = std::function<bool(int done)>;

// Extracts into `targetFolder` (which must exist), replacing earlier files of the same name.
// Every entry is held to `entrySizeCap`, and all of them together to `totalSizeCap`, checked
// against the sizes the entries declare (which the extraction enforces) before anything is written.
PackageFontCopyResult CopyPackageFonts(const std::wstring& archivePath, const std::vector<std::wstring>& fontFileNames,
                                       const std::wstring& targetFolder, std::uint64_t entrySizeCap,
                                       std::uint64_t totalSizeCap, const FontCopyStep& step);
