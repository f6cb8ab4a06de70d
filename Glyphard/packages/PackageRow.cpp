#include "PackageRow.h"

#include "library/FontRecordReader.h"
#include "xml/ElementName.h"
#include "xml/XmlNode.h"

namespace {

bool IsSingleFontGroup(const std::wstring& groupName) {
    return groupName == L"낱개폰트" || groupName.starts_with(L"3년 라이선스");
}

void AddPackage(const XmlNode& package, std::vector<PackageRow>& rows) {
    std::vector<_FontInfo> fonts = ReadPackageFonts(package);
    if (fonts.empty()) {
        PackageRow row;
        ReadGroupInfo(package.parent, row.record);
        ReadPackageInfo(&package, row.record);
        if (!IsSingleFontGroup(row.record.GroupName)) rows.push_back(std::move(row));
        return;
    }
    if (IsSingleFontGroup(fonts.front().GroupName)) {
        for (_FontInfo& font : fonts) rows.push_back(PackageRow{std::move(font), 1});
        return;
    }
    const int count = static_cast<int>(CountDistinctFonts(fonts));
    rows.push_back(PackageRow{std::move(fonts.front()), count});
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
