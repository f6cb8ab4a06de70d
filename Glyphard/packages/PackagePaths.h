#pragma once
// Where a package's files are: the package file found from a path the user, a drive or another
// program gave, the folder it sits in, and the names joined to that folder.

#include <functional>
#include <string>
#include <string_view>

inline constexpr wchar_t kPackageFileName[] = L"Package.pck";
inline constexpr wchar_t kPackageSubFolderName[] = L"PACKAGE";
inline constexpr wchar_t kPackageArchiveName[] = L"Fonts.zip";
inline constexpr wchar_t kPackageLicenceName[] = L"license.txt";

// Doubled backslashes become single ones; a leading "\\" (a network or device path) stays.
std::wstring CollapseDoubledBackslashes(std::wstring_view path);

// "%s\%s" of folder and name, doubled backslashes collapsed.
std::wstring JoinPackagePath(std::wstring_view folder, std::wstring_view name);

// True when `path` names an existing file (not a folder).
using FileProbe = std::function<bool(const std::wstring& path)>;

// The package file for `path`: the path itself when it names a file; otherwise
// "<path>\Package.pck", then "<path>\PACKAGE\Package.pck". Empty text when none exists.
std::wstring FindPackageFile(std::wstring_view path, const FileProbe& isFile);

// The folder that holds the package file (everything before its last backslash).
std::wstring PackageFolderOf(std::wstring_view packageFile);

// The drive of a removable volume that arrived: the lowest bit of the unit mask ('A' for bit 0);
// 0 for an empty mask.
wchar_t DriveLetterOfUnitMask(unsigned long unitMask);
// "%c:\package.pck" of a drive letter.
std::wstring DrivePackageFile(wchar_t driveLetter);

// ".pck", compared without regard to letter case.
bool HasPackageFileExtension(std::wstring_view path);
