#include "GlyphardDll/packages/PackageDocument.h"

#include <algorithm>
#include <vector>

#include "common/io/FileSystem.h"
#include "GlyphardDll/markup/MarkupNavigator.h"
#include "GlyphardDll/packages/PackageRecord.h"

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

// A package as the document lists it, its "UserId" included (empty when it has none).
struct ListedPackage {
    std::wstring userId;
    PackageRecord record;

    bool operator==(const ListedPackage&) const = default;
};

std::vector<ListedPackage> ReadListedPackagesWithUsers(MarkupNavigator& document) {
    std::vector<ListedPackage> packages;
    if (!EnterPackageList(document)) return packages;
    while (document.FindElement(L"Package")) {
        ListedPackage& package = packages.emplace_back();
        package.userId = document.ChildData(L"UserId");
        package.record = ReadPackageRecord(document);
    }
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

bool StoreNewPackageDocument(MarkupNavigator& oldDocument, const PackageRecord& added, const std::wstring& userId,
                             std::string& bytes) {
    bytes.clear();
    std::vector<PackageRecord> kept = ReadListedPackages(oldDocument);
    std::erase_if(kept, [&](const PackageRecord& old) { return SamePackageCode(old.code, added.code); });

    MarkupNavigator document = NewDocumentWithList();
    document.EnterElement();
    std::vector<ListedPackage> meant;
    for (const PackageRecord& package : kept) {
        AddPackageElement(document, package, nullptr);
        meant.push_back({{}, package});
    }
    AddPackageElement(document, added, &userId);
    meant.push_back({userId, added});

    // The writer drops values that are only white space and the code page replaces what it
    // lacks: a document that reads back otherwise would lose or change a package's text.
    std::string stored;
    MarkupNavigator reread;
    if (!document.StoredBytes(stored) || !reread.SetStoredDocument(stored) ||
        ReadListedPackagesWithUsers(reread) != meant)
        return false;
    bytes = std::move(stored);
    return true;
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
    const DocumentRead read = oldDocument.ReadDocument(documentPath);
    // Locked by another program: its packages must not be lost.
    if (read == DocumentRead::Unreadable) return PackageAddResult::DocumentUnreadable;
    std::string bytes;
    if (!StoreNewPackageDocument(oldDocument, added, userId, bytes)) return PackageAddResult::TextNotKept;
    if (read == DocumentRead::NotADocument && !KeepDamagedDocument(documentPath))
        return PackageAddResult::DocumentUnreadable;
    return WriteFileAtomic(documentPath, bytes) ? PackageAddResult::Added : PackageAddResult::DocumentNotWritten;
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
