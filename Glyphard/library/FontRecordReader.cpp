#include "Glyphard/library/FontRecordReader.h"

#include "common/xml/ElementName.h"
#include "common/xml/XmlNode.h"

using common::ElementNameIs;
using common::XmlFindChild;
using common::XmlNameMatches;
using common::XmlNode;

namespace glyphard::library {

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
        MarkLocalPackage(record);
        return;
    }
    record.IsLocalPackage = false;
    CopyChildValue(node, L"GroupName", record.GroupName);
    CopyChildValue(node, L"GroupFile", record.GroupFile);
}

namespace {

// Element → field of the record, in the record's order. A missing element empties its field.
struct FieldSource {
    std::wstring_view element;
    std::wstring _FontInfo::*field;
};

constexpr FieldSource kPackageFields[] = {
    {L"PACKAGENAME", &_FontInfo::PACKAGENAME}, {L"PACKAGEFILE", &_FontInfo::PACKAGEFILE},
    {L"PACKAGECODE", &_FontInfo::PACKAGECODE}, {L"UserId", &_FontInfo::UserId},
    {L"COMPANY", &_FontInfo::COMPANY},         {L"INSTALLDATE", &_FontInfo::INSTALLDATE},
    {L"InstallURL", &_FontInfo::InstallURL},   {L"UNINSTALLURL", &_FontInfo::UNINSTALLURL},
};

constexpr FieldSource kFontFields[] = {
    {L"ACTIVE", &_FontInfo::ACTIVE},     {L"FILENAME", &_FontInfo::FILENAME}, {L"FONTNAME", &_FontInfo::FONTNAME},
    {L"VERSION", &_FontInfo::VERSION},   {L"FILESIZE", &_FontInfo::FILESIZE}, {L"BUYDATE", &_FontInfo::BUYDATE},
    {L"KIND", &_FontInfo::KIND},         {L"FILEPATH", &_FontInfo::FILEPATH}, {L"FAVORITE", &_FontInfo::FAVORITE},
};

// Documents list a record's elements in the table's order, so the child after the last one found
// is tried first. That child is the first of its name only while every earlier child was taken by
// an earlier field in turn (the fields' names differ); after any other finding the lookup searches.
template <std::size_t N>
bool ReadFields(const XmlNode* node, std::wstring_view elementName, const FieldSource (&fields)[N],
                _FontInfo& record) {
    if (!ElementNameIs(node, elementName)) return false;
    std::size_t next = 0;
    bool inOrder = true;
    for (const FieldSource& source : fields) {
        std::wstring& field = record.*source.field;
        if (inOrder && next < node->children.size()) {
            const XmlNode* candidate = node->children[next].get();
            if (candidate != nullptr && XmlNameMatches(candidate->name, source.element)) {
                field.assign(candidate->value);
                ++next;
                continue;
            }
        }
        inOrder = false;
        CopyChildValue(node, source.element, field);
    }
    return true;
}

}  // namespace

bool ReadPackageInfo(const XmlNode* node, _FontInfo& record) {
    return ReadFields(node, L"Package", kPackageFields, record);
}

bool ReadFontInfo(const XmlNode* node, _FontInfo& record) { return ReadFields(node, L"FONTFILE", kFontFields, record); }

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

}  // namespace glyphard::library
