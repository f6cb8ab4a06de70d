#include "Glyphard/library/PackageDocumentRead.h"

#include "common/codec/StoredDocument.h"
#include "Glyphard/library/CPackage.h"

using glyphard::library::HasPackages;

using common::XML_Load;

void ReadPackageDocument(const std::wstring& path, PackageDocumentRead& read) {
    read.root.Close();
    read.present = false;
    read.branch.reset();
    read.packageRows.clear();
    if (path.empty() || !XML_Load(path, read.root)) return;
    read.present = HasPackages(read.root);
    if (!read.present) return;
    read.branch = ReadPackageBranch(read.root);
    read.packageRows = ReadPackageRows(&read.root, nullptr);
}
