#include "FontRecordReader.h"

#include "ElementName.h"
#include "xml/XmlNode.h"

void ReadGroupInfo(const XmlNode* node, _FontInfo& record) {
    if (!ElementNameIs(node, L"GROUP")) {
        record.IsLocalPackage = true;
        record.GroupName = kLocalPackageGroup;
        return;
    }
    record.IsLocalPackage = false;
    record.GroupName = XmlGetChildValue(node, L"GroupName");
    record.GroupFile = XmlGetChildValue(node, L"GroupFile");
}

bool ReadPackageInfo(const XmlNode* node, _FontInfo& record) {
    if (!ElementNameIs(node, L"Package")) return false;
    record.PACKAGENAME = XmlGetChildValue(node, L"PACKAGENAME");
    record.PACKAGEFILE = XmlGetChildValue(node, L"PACKAGEFILE");
    record.PACKAGECODE = XmlGetChildValue(node, L"PACKAGECODE");
    record.UserId = XmlGetChildValue(node, L"UserId");
    record.COMPANY = XmlGetChildValue(node, L"COMPANY");
    record.INSTALLDATE = XmlGetChildValue(node, L"INSTALLDATE");
    record.InstallURL = XmlGetChildValue(node, L"InstallURL");
    record.UNINSTALLURL = XmlGetChildValue(node, L"UNINSTALLURL");
    return true;
}

bool ReadFontInfo(const XmlNode* node, _FontInfo& record) {
    if (!ElementNameIs(node, L"FONTFILE")) return false;
    record.ACTIVE = XmlGetChildValue(node, L"ACTIVE");
    record.FILENAME = XmlGetChildValue(node, L"FILENAME");
    record.FONTNAME = XmlGetChildValue(node, L"FONTNAME");
    record.VERSION = XmlGetChildValue(node, L"VERSION");
    record.FILESIZE = XmlGetChildValue(node, L"FILESIZE");
    record.BUYDATE = XmlGetChildValue(node, L"BUYDATE");
    record.KIND = XmlGetChildValue(node, L"KIND");
    record.FILEPATH = XmlGetChildValue(node, L"FILEPATH");
    record.FAVORITE = XmlGetChildValue(node, L"FAVORITE");
    return true;
}

bool ForEachFontOfPackage(const XmlNode& package, const FontVisitor& visit) {
    _FontInfo record;
    ReadGroupInfo(package.parent, record);
    if (!ReadPackageInfo(&package, record)) return false;
    const XmlNode* fontList = XmlFindChild(&package, L"FONTLIST");
    if (fontList == nullptr) return true;
    for (const auto& child : fontList->children) {
        // Every font field is overwritten here, so nothing carries over from the previous font.
        if (ReadFontInfo(child.get(), record)) visit(record, *child);
    }
    return true;
}

namespace {

void ForEachPackageBelow(const XmlNode& parent, const FontVisitor& visit) {
    for (const auto& child : parent.children) {
        if (ElementNameIs(child.get(), L"Package")) ForEachFontOfPackage(*child, visit);
    }
}

}  // namespace

bool ForEachPackageDocumentFont(const XmlNode& root, const FontVisitor& visit) {
    const XmlNode* packageList = XmlFindChild(&root, L"PackageList");
    if (packageList == nullptr) return false;
    ForEachPackageBelow(*packageList, visit);
    return true;
}

bool ForEachCatalogueFont(const XmlNode& root, const FontVisitor& visit) {
    const XmlNode* groupList = XmlFindChild(&root, L"GROUPLIST");
    if (groupList == nullptr) return false;
    for (const auto& group : groupList->children) {
        if (ElementNameIs(group.get(), L"GROUP")) ForEachPackageBelow(*group, visit);
    }
    return true;
}

std::vector<_FontInfo> ReadPackageFonts(const XmlNode& package) {
    std::vector<_FontInfo> fonts;
    ForEachFontOfPackage(package, [&fonts](const _FontInfo& record, XmlNode&) { fonts.push_back(record); });
    return fonts;
}
