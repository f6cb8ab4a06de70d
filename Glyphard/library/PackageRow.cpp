#include "Glyphard/library/PackageRow.h"

#include <unordered_set>

#include "Glyphard/library/FontRecordReader.h"
#include "common/xml/ElementName.h"
#include "common/xml/XmlNode.h"

using glyphard::library::ForEachFontOfPackage;
using glyphard::library::ReadGroupInfo;
using glyphard::library::ReadPackageInfo;
using glyphard::library::_FontInfo;

using common::ElementNameIs;
using common::XmlFindChild;
using common::XmlNode;

namespace {

bool IsSingleFontGroup(const std::wstring& groupName) {
    return groupName == L"낱개폰트" || groupName.starts_with(L"3년 라이선스");
}

// Only the first record is kept whole: a package of many thousand fonts is counted, not copied.
void AddPackage(const XmlNode& package, std::vector<PackageRow>& rows) {
    PackageRow row;
    bool any = false;
    bool single = false;
    // A package's fonts share its group and package name, so their keys differ by FILENAME alone.
    std::unordered_set<std::wstring> files;
    ForEachFontOfPackage(package, [&](const _FontInfo& font, XmlNode&) {
        if (!any) {
            any = true;
            single = IsSingleFontGroup(font.GroupName);
            if (!single) row.record = font;
        }
        if (single) {
            rows.push_back(PackageRow{font, 1});
        } else {
            files.insert(font.FILENAME);
        }
    });
    if (single) return;
    if (!any) {
        ReadGroupInfo(package.parent, row.record);
        ReadPackageInfo(&package, row.record);
        if (IsSingleFontGroup(row.record.GroupName)) return;
    }
    row.count = static_cast<int>(files.size());
    rows.push_back(std::move(row));
}

void AddPackagesBelow(const XmlNode& parent, std::vector<PackageRow>& rows) {
    for (const auto& child : parent.children) {
        if (ElementNameIs(child.get(), L"Package")) AddPackage(*child, rows);
    }
}

}  // namespace

std::wstring PackageRowName(const _FontInfo& record) {
    return IsSingleFontGroup(record.GroupName) ? record.FONTNAME : record.PACKAGENAME;
}

std::vector<PackageRow> ReadPackageRows(const XmlNode* packageRoot, const XmlNode* catalogueRoot) {
    std::vector<PackageRow> rows;
    if (const XmlNode* list = packageRoot != nullptr ? XmlFindChild(packageRoot, L"PackageList") : nullptr) {
        AddPackagesBelow(*list, rows);
    }
    if (const XmlNode* groups = catalogueRoot != nullptr ? XmlFindChild(catalogueRoot, L"GROUPLIST") : nullptr) {
        for (const auto& group : groups->children) {
            if (ElementNameIs(group.get(), L"GROUP")) AddPackagesBelow(*group, rows);
        }
    }
    return rows;
}
