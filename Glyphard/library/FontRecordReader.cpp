#include "FontRecordReader.h"

#include "ElementName.h"
#include "xml/XmlNode.h"

namespace {

// Like XmlGetChildValue, but into the field: a record that is read again and again keeps its
// buffers instead of allocating new text for every field.
void CopyChildValue(const XmlNode* node, std::wstring_view name, std::wstring& field) {
    if (const XmlNode* child = XmlFindChild(node, name)) {
        field.assign(child->value);
    } else {
        field.clear();
    }
}

}  // namespace

void ReadGroupInfo(const XmlNode* node, _FontInfo& record) {
    if (!ElementNameIs(node, L"GROUP")) {
        record.IsLocalPackage = true;
        record.GroupName = kLocalPackageGroup;
        return;
    }
    record.IsLocalPackage = false;
    CopyChildValue(node, L"GroupName", record.GroupName);
    CopyChildValue(node, L"GroupFile", record.GroupFile);
}

bool ReadPackageInfo(const XmlNode* node, _FontInfo& record) {
    if (!ElementNameIs(node, L"Package")) return false;
    CopyChildValue(node, L"PACKAGENAME", record.PACKAGENAME);
    CopyChildValue(node, L"PACKAGEFILE", record.PACKAGEFILE);
    CopyChildValue(node, L"PACKAGECODE", record.PACKAGECODE);
    CopyChildValue(node, L"UserId", record.UserId);
    CopyChildValue(node, L"COMPANY", record.COMPANY);
    CopyChildValue(node, L"INSTALLDATE", record.INSTALLDATE);
    CopyChildValue(node, L"InstallURL", record.InstallURL);
    CopyChildValue(node, L"UNINSTALLURL", record.UNINSTALLURL);
    return true;
}

bool ReadFontInfo(const XmlNode* node, _FontInfo& record) {
    if (!ElementNameIs(node, L"FONTFILE")) return false;
    CopyChildValue(node, L"ACTIVE", record.ACTIVE);
    CopyChildValue(node, L"FILENAME", record.FILENAME);
    CopyChildValue(node, L"FONTNAME", record.FONTNAME);
    CopyChildValue(node, L"VERSION", record.VERSION);
    CopyChildValue(node, L"FILESIZE", record.FILESIZE);
    CopyChildValue(node, L"BUYDATE", record.BUYDATE);
    CopyChildValue(node, L"KIND", record.KIND);
    CopyChildValue(node, L"FILEPATH", record.FILEPATH);
    CopyChildValue(node, L"FAVORITE", record.FAVORITE);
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
