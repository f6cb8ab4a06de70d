#pragma once
// Where a release file is installed, as the file system resolves it: inside the program folder,
// in a folder that already exists, and not one of the user's documents.

#include <string>

namespace glyphard::updater {

// The full path of `relative` under `programFolder`, or empty text when the resolved path
// leaves the folder, its folder does not exist, or it names one of the user's documents
// (also under the long form of an existing file's name).
std::wstring ResolveInstallTarget(const std::wstring& programFolder, const std::wstring& relative);

}  // namespace glyphard::updater
