// Adds a package file to a package document: the input is the old document, a NUL byte and the
// package file (code page 949 text, as the files hold it); an empty old document is none. Either
// the new document's stored bytes read back with every field of every package as meant (the old
// packages of other codes in their order without "UserId", the new one last with its user and
// ACTIVE values), or the routine refuses the package, only for text the stored form cannot keep,
// and then, on disk, the folder stays as it was.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/StoredFormKeeps.h"
#include "common/codec/SymbolCodec.h"
#include "common/io/FileSystem.h"
#include "GlyphardDll/markup/MarkupNavigator.h"
#include "GlyphardDll/packages/PackageDocument.h"
#include "GlyphardDll/packages/PackageRecord.h"
#include "common/text/TextConversion.h"

using common::Cp949ToWide;
using common::DeleteFileAt;
using common::Encode;
using common::ReadWholeFile;
using common::StoredText;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

struct Listed {
    std::wstring userId;
    PackageRecord record;
    bool operator==(const Listed&) const = default;
};

std::vector<Listed> ListedPackages(MarkupNavigator document) {
    std::vector<Listed> packages;
    if (!document.FindElement() || !document.EnterElement() || !document.FindElement(L"PackageList") ||
        !document.EnterElement())
        return packages;
    while (document.FindElement(L"Package")) packages.push_back({document.ChildData(L"UserId"), ReadPackageRecord(document)});
    return packages;
}

bool StoredFormKeepsAll(const std::vector<Listed>& packages) {
    for (const Listed& package : packages) {
        if (!StoredFormKeeps(package.record, package.userId)) return false;
    }
    return true;
}

std::string StoredFile(std::string_view text) {
    std::string symbols;
    Check(Encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), symbols));
    symbols.push_back('\0');
    return symbols;
}

struct Folder {
    std::string path;
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "package_document_fuzzer.XXXXXX").string();
        Check(mkdtemp(name.data()) != nullptr);
        path = name;
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::wstring File(const char* name) const { return Cp949ToWide(path + "/" + name); }
    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.insert(entry.path().filename());
        return names;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos) return 0;
    const std::string_view oldBytes = input.substr(0, split);
    const std::string_view packageBytes = input.substr(split + 1);
    const bool registerAll = packageBytes.size() % 2 == 0;

    // What the routine means to write, from the inputs as the routines read them.
    MarkupNavigator packageFile;
    if (!packageFile.SetDocument(Cp949ToWide(packageBytes.substr(0, packageBytes.find('\0'))), StoredText::Literal) ||
        !packageFile.FindElement())
        return 0;
    PackageRecord added = ReadPackageRecord(packageFile);
    added.imageFile = PackageImageName(added.code);
    for (PackageFont& font : added.fonts) font.active = registerAll ? L"1" : L"0";
    MarkupNavigator oldDocument;
    oldDocument.SetDocument(Cp949ToWide(oldBytes));
    std::vector<Listed> meant;
    for (const Listed& old : ListedPackages(oldDocument)) {
        if (!SamePackageCode(old.record.code, added.code)) meant.push_back({{}, old.record});
    }
    meant.push_back({L"user", added});

    std::string bytes;
    if (StoreNewPackageDocument(oldDocument, added, L"user", bytes)) {
        MarkupNavigator reread;
        Check(reread.SetStoredDocument(bytes));
        Check(ListedPackages(reread) == meant);
        return 0;
    }
    Check(bytes.empty() && !StoredFormKeepsAll(meant));

    // Refused on disk as well, and nothing written there. (A document that is written would take
    // a temporary name made of the process ID, which would make coverage differ between runs.)
    static const Folder folder;
    const std::wstring documentPath = folder.File("Package.dat");
    const std::wstring packagePath = folder.File("Package.pck");
    if (oldBytes.empty()) {
        DeleteFileAt(documentPath);
    } else {
        folder.Write("Package.dat", StoredFile(oldBytes));
    }
    folder.Write("Package.pck", StoredFile(packageBytes));
    std::string documentBefore;
    ReadWholeFile(documentPath, documentBefore);
    const std::set<std::string> namesBefore = folder.Names();
    Check(AddPackageToDocument(documentPath, packagePath, L"user", registerAll) == PackageAddResult::TextNotKept);
    std::string documentAfter;
    ReadWholeFile(documentPath, documentAfter);
    Check(documentAfter == documentBefore);
    Check(folder.Names() == namesBefore);
    return 0;
}
