// The library routine's package-file field readers on any package file (code page 949 text, as
// other tools write it, without an escape character), and the way its fields travel: written
// into a package document and read back as the main program reads Package.dat, every field
// comes back exactly as it was read (backslashes, quotes and references included).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "markup/MarkupNavigator.h"
#include "packages/PackageDocument.h"
#include "packages/PackageRecord.h"
#include "text/TextConversion.h"

using common::Cp949ToWide;
using common::StoredText;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A value the tree keeps as it is: no control characters, and no blanks at either end (the
// reader drops a value that is only blanks).
bool Comparable(const std::wstring& value) {
    if (value.empty()) return true;
    for (wchar_t c : value) {
        if (c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r') return false;
    }
    auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; };
    return !blank(value.front()) && !blank(value.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = Cp949ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    MarkupNavigator packageFile;
    if (!packageFile.SetDocument(text, StoredText::Literal) || !packageFile.FindElement()) return 0;
    const PackageRecord added = ReadPackageRecord(packageFile);
    Check(added.fonts.size() <= text.size());

    MarkupNavigator empty;
    MarkupNavigator document = BuildPackageDocument(empty, added, L"user");
    MarkupNavigator reread;
    Check(reread.SetDocument(document.DocumentText()));
    Check(reread.FindElement() && reread.EnterElement() && reread.FindElement(L"PackageList") && reread.EnterElement() &&
          reread.FindElement(L"Package"));
    const PackageRecord back = ReadPackageRecord(reread);
    auto same = [](const std::wstring& a, const std::wstring& b) { return !Comparable(a) || a == b; };
    Check(same(added.name, back.name));
    Check(same(added.code, back.code));
    Check(same(added.installUrl, back.installUrl));
    Check(same(added.sampleText, back.sampleText));
    Check(back.fonts.size() == added.fonts.size());
    for (std::size_t i = 0; i < added.fonts.size(); ++i) {
        Check(same(added.fonts[i].fileName, back.fonts[i].fileName));
        Check(same(added.fonts[i].filePath, back.fonts[i].filePath));
        Check(same(added.fonts[i].fontName, back.fonts[i].fontName));
    }
    return 0;
}
