// The library routine's package-file field readers on any package file (code page 949 text, as
// other tools write it, without an escape character), and the way its fields travel: written
// into a package document's stored bytes and read back as the main program reads Package.dat,
// every field comes back exactly as it was read (backslashes, quotes and references included);
// the routine refuses the package instead exactly when the stored form cannot keep its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/StoredFormKeeps.h"
#include "GlyphardDll/markup/MarkupNavigator.h"
#include "GlyphardDll/packages/PackageDocument.h"
#include "GlyphardDll/packages/PackageRecord.h"
#include "common/text/TextConversion.h"

using common::Cp949ToWide;
using common::StoredText;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = Cp949ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    MarkupNavigator packageFile;
    if (!packageFile.SetDocument(text, StoredText::Literal) || !packageFile.FindElement()) return 0;
    const PackageRecord added = ReadPackageRecord(packageFile);
    Check(added.fonts.size() <= text.size());

    MarkupNavigator empty;
    std::string bytes;
    const bool stored = StoreNewPackageDocument(empty, added, L"user", bytes);
    Check(stored == StoredFormKeeps(added, L"user"));
    if (!stored) {
        Check(bytes.empty());
        return 0;
    }
    MarkupNavigator reread;
    Check(reread.SetStoredDocument(bytes));
    Check(reread.FindElement() && reread.EnterElement() && reread.FindElement(L"PackageList") && reread.EnterElement() &&
          reread.FindElement(L"Package"));
    Check(reread.ChildData(L"UserId") == L"user");
    Check(ReadPackageRecord(reread) == added);
    return 0;
}
