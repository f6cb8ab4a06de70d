#pragma once
// The group tree's branches as data, read from the library's documents: the packages of the
// package document under one item "패키지 폰트", and one item per group of the catalogue. Each
// package carries its fonts (PackageNode). The tree control inserts what this returns.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Glyphard/library/PackageNode.h"

namespace common {
class XmlNode;
}

inline constexpr wchar_t kPackageBranchLabel[] = L"패키지 폰트";

struct PackageBranch {
    std::wstring label;  // PACKAGENAME
    std::shared_ptr<glyphard::library::PackageNode> node;  // shared with a running start-up pass
};

struct GroupBranch {
    std::wstring label;  // "패키지 폰트" or the catalogue's GroupName
    std::vector<PackageBranch> packages;
};

// Nothing when the package document has no PackageList or an empty one. Every Package element
// becomes a package with IsOnline false; other children are passed over.
std::optional<GroupBranch> ReadPackageBranch(const common::XmlNode& packageRoot);
// One branch per GROUP of GROUPLIST (none without GROUPLIST), each with a package for every
// child named PACKAGE in any letter case, IsOnline true and named by its PACKAGEFILE.
std::vector<GroupBranch> ReadCatalogueBranches(const common::XmlNode& catalogueRoot);

// The number of font records of the branch's packages (the progress range counts them all).
std::size_t CountBranchFonts(const GroupBranch& branch);
