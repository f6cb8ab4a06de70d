#include "Glyphard/library/LibraryBranches.h"

#include "Glyphard/library/FontRecordReader.h"
#include "common/log/Log.h"
#include "common/xml/ElementName.h"
#include "common/xml/XmlNode.h"

using glyphard::library::PackageNode;
using glyphard::library::ReadPackageFonts;

using common::ElementNameIs;
using common::WriteLog;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;

namespace {

PackageBranch ReadPackage(const XmlNode& package, bool online) {
    PackageBranch branch;
    branch.node = std::make_shared<PackageNode>();
    branch.node->IsOnline = online;
    branch.node->fonts = ReadPackageFonts(package);
    branch.label = XmlGetChildValue(&package, L"PACKAGENAME");
    if (online) branch.node->name = XmlGetChildValue(&package, L"PACKAGEFILE");
    return branch;
}

}  // namespace

std::optional<GroupBranch> ReadPackageBranch(const XmlNode& packageRoot) {
    const XmlNode* list = XmlFindChild(&packageRoot, L"PackageList");
    if (list == nullptr || list->children.empty()) return std::nullopt;
    GroupBranch branch;
    branch.label = kPackageBranchLabel;
    for (const auto& child : list->children) {
        if (!ElementNameIs(child.get(), L"Package")) continue;
        PackageBranch package = ReadPackage(*child, false);
        WriteLog(L"패키지 발견됨: %ls", package.label.c_str());
        branch.packages.push_back(std::move(package));
    }
    return branch;
}

std::vector<GroupBranch> ReadCatalogueBranches(const XmlNode& catalogueRoot) {
    std::vector<GroupBranch> groups;
    const XmlNode* list = XmlFindChild(&catalogueRoot, L"GROUPLIST");
    if (list == nullptr) return groups;
    for (const auto& group : list->children) {
        if (!ElementNameIs(group.get(), L"GROUP")) continue;
        GroupBranch branch;
        branch.label = XmlGetChildValue(group.get(), L"GroupName");
        for (const auto& child : group->children) {
            if (ElementNameIs(child.get(), L"PACKAGE")) branch.packages.push_back(ReadPackage(*child, true));
        }
        groups.push_back(std::move(branch));
    }
    return groups;
}

std::size_t CountBranchFonts(const GroupBranch& branch) {
    std::size_t count = 0;
    for (const PackageBranch& package : branch.packages) count += package.node->fonts.size();
    return count;
}
