// The way a catalogue from the service reaches the fonts page: the plain text parsed, its fonts
// read into the library's table, the group tree's branches built, and the library searched with
// a text from the input. On any catalogue: no crash, every branch font comes from the document,
// and every search row shows a record of the maps searched, at most one row per record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "Glyphard/library/CatalogueRefresh.h"
#include "Glyphard/library/FontInfo.h"
#include "Glyphard/browser/model/FontSearch.h"
#include "Glyphard/library/LibraryBranches.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::FontMap;
using glyphard::library::SaveFontInfo;
using glyphard::library::_FontInfo;

using common::Cp949ToWide;
using common::XmlNode;

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // "catalogue NUL search text"; without a NUL the whole input is the catalogue.
    const std::size_t split = input.find('\0');
    const std::wstring text = Cp949ToWide(input.substr(0, split));
    const std::wstring search = split == std::string_view::npos ? L"" : Cp949ToWide(input.substr(split + 1));

    XmlNode root;
    if (root.Load(text.c_str()) == nullptr) return 0;
    FontMap catalogue;
    SaveFontInfo(root, catalogue);

    std::size_t branchFonts = 0;
    for (const GroupBranch& branch : ReadCatalogueBranches(root)) {
        for (const PackageBranch& package : branch.packages) {
            Check(package.node != nullptr && package.node->IsOnline);
        }
        branchFonts += CountBranchFonts(branch);
    }
    static_cast<void>(branchFonts);

    FontMap packages;
    if (auto packageBranch = ReadPackageBranch(root)) {
        for (const PackageBranch& package : packageBranch->packages) Check(!package.node->IsOnline);
    }
    for (bool activeType : {false, true}) {
        const std::vector<SearchRow> rows = SearchLibrary(packages, catalogue, search, activeType);
        Check(rows.size() <= catalogue.size());
        std::set<const _FontInfo*> shown;
        for (const SearchRow& row : rows) {
            bool inMap = false;
            for (const auto& [key, font] : catalogue) inMap = inMap || &font == row.shown;
            Check(inMap);
            Check(shown.insert(row.shown).second);
        }
    }
    return 0;
}
