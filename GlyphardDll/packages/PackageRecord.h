#pragma once
// One package as the package routines carry it from a package file, or from the package
// document, into a new package document.

#include <string>
#include <string_view>
#include <vector>

class MarkupNavigator;

struct PackageFont {
    std::wstring active;
    std::wstring fileName;
    std::wstring fontName;
    std::wstring version;
    std::wstring fileSize;
    std::wstring buyDate;
    std::wstring kind;
    std::wstring filePath;

    bool operator==(const PackageFont&) const = default;
};

struct PackageRecord {
    std::wstring name;
    std::wstring code;
    std::wstring company;
    std::wstring imageFile;
    std::wstring installDate;
    std::wstring installUrl;
    std::wstring uninstallUrl;
    std::wstring sampleText;
    std::vector<PackageFont> fonts;  // in document order

    bool operator==(const PackageRecord&) const = default;
};

// Reads the package at the navigator's current element: a package file's document element or a
// "Package" of the package document. Missing elements read as empty text; the cursor is back
// where it was afterwards.
PackageRecord ReadPackageRecord(MarkupNavigator& package);

// The picture name a newly installed package gets in the images folder: "package_%s.bmp".
std::wstring PackageImageName(std::wstring_view code);

// Adds a "Package" element with the record after the navigator's current element, its fields
// in the order of the package document. `userId` null: no "UserId" element.
void AddPackageElement(MarkupNavigator& list, const PackageRecord& package, const std::wstring* userId);

// Package codes are compared without regard to letter case; FindPackage also ignores blanks
// around them.
bool SamePackageCode(std::wstring_view a, std::wstring_view b);
std::wstring_view TrimBlanks(std::wstring_view text);
