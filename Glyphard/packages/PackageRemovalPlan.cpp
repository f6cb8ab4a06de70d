#include "Glyphard/packages/PackageRemovalPlan.h"

#include "Glyphard/activation/AdobeFonts.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"
#include "Glyphard/library/FontRecordReader.h"
#include "common/xml/ElementName.h"
#include "common/xml/XmlNode.h"

using glyphard::library::LibraryFolders;
using glyphard::library::MarkLocalPackage;
using glyphard::library::ReadFontInfo;

using glyphard::activation::kAdobeFontFolder;
using glyphard::activation::kAdobePackageName;

using common::IsBareFileName;
using common::JoinPath;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;
using common::XmlNodeKind;

XmlNode* FindInstalledPackage(const XmlNode& documentRoot, std::wstring_view code) {
    const XmlNode* packageList = XmlFindChild(&documentRoot, L"PackageList");
    if (packageList == nullptr) return nullptr;
    for (const auto& package : packageList->children) {
        if (package->kind == XmlNodeKind::Element && XmlGetChildValue(package.get(), L"PackageCode") == code)
            return package.get();
    }
    return nullptr;
}

std::vector<InstalledPackageFont> FontsOfInstalledPackage(const XmlNode& package) {
    std::vector<InstalledPackageFont> fonts;
    const XmlNode* fontList = XmlFindChild(&package, L"FontList");
    if (fontList == nullptr) return fonts;
    const std::wstring packageName = XmlGetChildValue(&package, L"PackageName");
    for (const auto& fontFile : fontList->children) {
        if (fontFile->kind != XmlNodeKind::Element) continue;
        InstalledPackageFont font;
        MarkLocalPackage(font.record);
        // The name is taken from the Package element, because the remover's test for shared fonts
        // goes by the record's PACKAGENAME and FILENAME.
        font.record.PACKAGENAME = packageName;
        // An element of another name gives a record with the file fields read all the same.
        if (!ReadFontInfo(fontFile.get(), font.record)) {
            font.record.FILENAME = XmlGetChildValue(fontFile.get(), L"FILENAME");
            font.record.FONTNAME = XmlGetChildValue(fontFile.get(), L"FontName");
        }
        font.fontName = XmlGetChildValue(fontFile.get(), L"FontName");
        fonts.push_back(std::move(font));
    }
    return fonts;
}

bool PlanFontFileDeletion(const LibraryFolders& folders, const std::wstring& packageName, const std::wstring& fileName,
                          FontFileDeletion& plan) {
    // Tested before any join, since a folder part in the name would be carried into a path that is
    // deleted.
    if (!IsBareFileName(fileName)) return false;
    if (packageName == kAdobePackageName) {
        // The shared Adobe folder gets the registered copy; the stored copy is kept.
        plan.registeredCopy = JoinPath(kAdobeFontFolder, fileName);
        plan.copies = {JoinPath(folders.packageFallbackStore, fileName)};
    } else {
        // For a.ttf this plans three paths: the registered copy in packageBase, and the copies in
        // packageFallbackStore and packageStore. The Adobe case plans two and leaves packageStore
        // out.
        plan.registeredCopy = JoinPath(folders.packageBase, fileName);
        plan.copies = {JoinPath(folders.packageFallbackStore, fileName), JoinPath(folders.packageStore, fileName)};
    }
    return true;
}
