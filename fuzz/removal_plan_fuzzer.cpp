// Removal planning over any package document (Package.dat text as the library reads it): finding
// a package by its code, reading its fonts and planning their files. Every file a removal would
// delete lies directly inside one of the library folders (or the shared Adobe folder).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Glyphard/activation/AdobeFonts.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"
#include "Glyphard/packages/PackageRemovalPlan.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::LibraryFolders;

using glyphard::activation::kAdobeFontFolder;

using common::Cp949ToWide;
using common::IsBareFileName;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// The path is "<folder>\<bare name>" for one of the folders.
bool DirectlyInside(const std::wstring& path, std::initializer_list<std::wstring_view> folders) {
    for (std::wstring_view folder : folders) {
        if (path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
            path[folder.size()] != L'\\')
            continue;
        if (IsBareFileName(path.substr(folder.size() + 1))) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = Cp949ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    XmlNode root;
    if (root.Load(text.c_str()) == nullptr) return 0;

    LibraryFolders folders;
    folders.packageBase = L"C:\\ProgramData\\GH\\TTE";
    folders.packageStore = L"C:\\ProgramData\\GH\\TTE\\Store";
    folders.packageFallbackStore = L"C:\\Program Files\\Glyphard\\fonts";

    const XmlNode* list = XmlFindChild(&root, L"PackageList");
    if (list == nullptr) return 0;
    int packages = 0;
    for (const auto& element : list->children) {
        if (++packages > 16) break;
        const std::wstring code = XmlGetChildValue(element.get(), L"PackageCode");
        const XmlNode* found = FindInstalledPackage(root, code);
        Check(found != nullptr && XmlGetChildValue(found, L"PackageCode") == code);
        for (const InstalledPackageFont& font : FontsOfInstalledPackage(*found)) {
            Check(font.record.IsLocalPackage);
            FontFileDeletion plan;
            if (!PlanFontFileDeletion(folders, font.record.PACKAGENAME, font.record.FILENAME, plan)) {
                Check(!IsBareFileName(font.record.FILENAME));
                continue;
            }
            Check(DirectlyInside(plan.registeredCopy, {folders.packageBase, kAdobeFontFolder}));
            for (const std::wstring& copy : plan.copies) {
                Check(DirectlyInside(copy, {folders.packageStore, folders.packageFallbackStore}));
            }
        }
    }
    return 0;
}
