#pragma once
// The package document read away from the window's thread: its tree, the group tree's records
// and the package list's rows made from it, touching nothing of the library. Over a library of 100,000 fonts both take
// seconds; the window's thread takes the result over (CPackage::AdoptPackageDocument) when done.

#include <optional>
#include <string>

#include "Glyphard/library/LibraryBranches.h"
#include "Glyphard/library/PackageRow.h"
#include "common/xml/XmlNode.h"

struct PackageDocumentRead {
    common::XmlNode root;
    bool present = false;  // a PackageList with at least one Package
    std::optional<GroupBranch> branch;
    std::vector<PackageRow> packageRows;  // the package list's rows of the document
};

// `path` empty: no package document (nothing read). A document that does not load leaves an
// empty root and no branch, as CPackage::LoadPackageFile would.
void ReadPackageDocument(const std::wstring& path, PackageDocumentRead& read);
