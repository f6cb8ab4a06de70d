#include "Glyphard/packages/PackagePaths.h"

#include <cwctype>

std::wstring CollapseDoubledBackslashes(std::wstring_view path) {
    std::wstring collapsed;
    collapsed.reserve(path.size());
    std::size_t at = 0;
    // Two or more leading backslashes become exactly two: \\\srv\\pkg turns into \\srv\pkg.
    if (path.starts_with(L"\\\\")) {
        collapsed = L"\\\\";
        while (at < path.size() && path[at] == L'\\') ++at;
    }
    for (; at < path.size(); ++at) {
        if (path[at] == L'\\' && !collapsed.empty() && collapsed.back() == L'\\') continue;
        collapsed.push_back(path[at]);
    }
    return collapsed;
}

std::wstring JoinPackagePath(std::wstring_view folder, std::wstring_view name) {
    std::wstring joined(folder);
    joined += L'\\';
    joined += name;
    return CollapseDoubledBackslashes(joined);
}

std::wstring FindPackageFile(std::wstring_view path, const FileProbe& isFile) {
    // An empty path would otherwise be joined to \Package.pck, at the root of the current drive.
    if (path.empty()) return {};
    const std::wstring given = CollapseDoubledBackslashes(path);
    if (isFile(given)) return given;
    for (const std::wstring& candidate :
         {JoinPackagePath(given, kPackageFileName),
          JoinPackagePath(JoinPackagePath(given, kPackageSubFolderName), kPackageFileName)}) {
        if (isFile(candidate)) return candidate;
    }
    return {};
}

std::wstring PackageFolderOf(std::wstring_view packageFile) {
    const std::size_t slash = packageFile.find_last_of(L'\\');
    if (slash == std::wstring_view::npos) return {};
    // C:\Package.pck gives C: without its backslash, which JoinPackagePath puts back.
    return std::wstring(packageFile.substr(0, slash));
}

wchar_t DriveLetterOfUnitMask(unsigned long unitMask) {
    for (int bit = 0; bit < 26; ++bit) {
        // Mask 0x18 has bits 3 and 4 set and gives D.
        if (unitMask & (1UL << bit)) return static_cast<wchar_t>(L'A' + bit);
    }
    return 0;
}

std::wstring DrivePackageFile(wchar_t driveLetter) {
    std::wstring path;
    path += driveLetter;
    path += L":\\package.pck";
    return path;
}

bool HasPackageFileExtension(std::wstring_view path) {
    constexpr std::wstring_view extension = L".pck";
    // A shorter path would make the subtraction below wrap around.
    if (path.size() < extension.size()) return false;
    const std::wstring_view tail = path.substr(path.size() - extension.size());
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(tail[i])) != static_cast<wint_t>(extension[i])) return false;
    }
    return true;
}
