#include "packages/PackageDocument.h"

#include <algorithm>
#include <vector>

#include "io/FileSystem.h"
#include "markup/MarkupNavigator.h"
#include "packages/PackageRecord.h"

using common::FileExists;
using common::ReadWholeFile;
using common::StoredText;
using common::WriteFileAtomic;

namespace {

// Moves the cursor into the document's "PackageList"; false when there is none.
bool EnterPackageList(MarkupNavigator& document) {
    return document.FindElement() && document.EnterElement() && document.FindElement(L"PackageList") &&
           document.EnterElement();
}

std::vector<PackageRecord> ReadListedPackages(MarkupNavigator& document) {
    std::vector<PackageRecord> packages;
    if (!EnterPackageList(document)) return packages;
    while (document.FindElement(L"Package")) packages.push_back(ReadPackageRecord(document));
    return packages;
}

// The damaged document's bytes, kept beside it before the new document replaces it.
bool KeepDamagedDocument(const std::wstring& documentPath) {
    std::string bytes;
    return ReadWholeFile(documentPath, bytes) && WriteFileAtomic(documentPath + kDamagedDocumentSuffix, bytes);
}

MarkupNavigator NewDocumentWithList() {
    MarkupNavigator document;
    document.AddElement(L"hanva", {});
    document.EnterElement();
    document.AddElement(L"Date", {});
    document.AddElement(L"PackageList", {});
    return document;
}

}  // namespace

bool WriteEmptyPackageDocument(const std::wstring& documentPath) {
    return NewDocumentWithList().SaveDocument(documentPath);
}

MarkupNavigator BuildPackageDocument(MarkupNavigator& oldDocument, const PackageRecord& added,
                                     const std::wstring& userId) {
    std::vector<PackageRecord> kept = ReadListedPackages(oldDocument);
    std::erase_if(kept, [&](const PackageRecord& old) { return SamePackageCode(old.code, added.code); });

    MarkupNavigator document = NewDocumentWithList();
    document.EnterElement();
    for (const PackageRecord& package : kept) AddPackageElement(document, package, nullptr);
    AddPackageElement(document, added, &userId);
    return document;
}

PackageAddResult AddPackageToDocument(const std::wstring& documentPath, const std::wstring& packagePath,
                                      const std::wstring& userId, bool registerAll) {
    if (!FileExists(packagePath)) return PackageAddResult::PackageFileMissing;
    MarkupNavigator packageFile;
    if (!packageFile.LoadDocument(packagePath, StoredText::Literal) || !packageFile.FindElement())
        return PackageAddResult::PackageFileUnreadable;
    PackageRecord added = ReadPackageRecord(packageFile);
    added.imageFile = PackageImageName(added.code);
    for (PackageFont& font : added.fonts) font.active = registerAll ? L"1" : L"0";

    MarkupNavigator oldDocument;
    switch (oldDocument.ReadDocument(documentPath)) {
    case DocumentRead::Loaded:
    case DocumentRead::Missing:
        break;
    case DocumentRead::Unreadable:  // locked by another program: its packages must not be lost
        return PackageAddResult::DocumentUnreadable;
    case DocumentRead::NotADocument:
        if (!KeepDamagedDocument(documentPath)) return PackageAddResult::DocumentUnreadable;
        break;
    }
    const MarkupNavigator document = BuildPackageDocument(oldDocument, added, userId);
    return document.SaveDocument(documentPath) ? PackageAddResult::Added : PackageAddResult::DocumentNotWritten;
}

bool IsPackageListed(const std::wstring& documentPath, std::wstring_view code) {
    MarkupNavigator document;
    if (!document.LoadDocument(documentPath) || !EnterPackageList(document)) return false;
    const std::wstring_view wanted = TrimBlanks(code);
    while (document.FindElement(L"Package")) {
        if (SamePackageCode(TrimBlanks(document.ChildData(L"PackageCode")), wanted)) return true;
    }
    return false;
}

bool ReadPackageFileField(const std::wstring& packagePath, std::wstring_view element, std::wstring& value) {
    MarkupNavigator packageFile;
    if (!packageFile.LoadDocument(packagePath, StoredText::Literal) || !packageFile.FindElement()) return false;
    value = packageFile.ChildData(element);
    return true;
}
