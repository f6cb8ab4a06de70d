#pragma once
// Where a release file is installed, as the file system resolves it: inside the program folder,
// in a folder that already exists, and not one of the user's documents.

#include <string>

namespace glyphard::updater {

struct InstallTarget {
    std::wstring path;     // the full path; empty when the file cannot be installed
    bool refused = false;  // the path leaves the folder or names one of the user's documents
};

// Where `relative` resolves under `programFolder`: refused when it leaves the folder or names
// one of the user's documents (also under the long form of an existing file's name); no path
// without a refusal when its folder does not exist (folders are not created).
InstallTarget ResolveInstallTarget(const std::wstring& programFolder, const std::wstring& relative);

}  // namespace glyphard::updater
