// Adds a package file to a package document: the input is the old document, a NUL byte and the
// package file (code page 949 text, as the files hold it). The new document parses again, keeps
// the old packages of other codes in their order and lists the new package last.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml/ElementName.h"
#include "markup/MarkupNavigator.h"
#include "packages/PackageDocument.h"
#include "packages/PackageRecord.h"
#include "text/TextConversion.h"

using common::Cp949ToWide;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<std::wstring> ListedCodes(MarkupNavigator document) {
    std::vector<std::wstring> codes;
    if (!document.FindElement() || !document.EnterElement() || !document.FindElement(L"PackageList") ||
        !document.EnterElement())
        return codes;
    while (document.FindElement(L"Package")) codes.push_back(document.ChildData(L"PackageCode"));
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos) return 0;
    const std::wstring oldText = Cp949ToWide(input.substr(0, split));
    const std::wstring packageText = Cp949ToWide(input.substr(split + 1));

    MarkupNavigator packageFile;
    if (!packageFile.SetDocument(packageText) || !packageFile.FindElement()) return 0;
    PackageRecord added = ReadPackageRecord(packageFile);
    added.imageFile = PackageImageName(added.code);

    MarkupNavigator oldDocument;
    oldDocument.SetDocument(oldText);
    std::vector<std::wstring> expected;
    for (const std::wstring& code : ListedCodes(oldDocument)) {
        if (!SamePackageCode(code, added.code)) expected.push_back(code);
    }
    expected.push_back(added.code);

    const MarkupNavigator document = BuildPackageDocument(oldDocument, added, L"user");
    MarkupNavigator reread;
    Check(reread.SetDocument(document.DocumentText()));
    Check(ListedCodes(reread) == expected);
    return 0;
}
