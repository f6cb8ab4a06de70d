// Refreshes one catalogue text with another: the input is the old catalogue, a NUL byte and the
// new one (code page 949 text, as the documents hold it). The result is written and encoded as
// a save would; fonts are never added or dropped, and no retired name leaves the store.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/codec/SymbolCodec.h"
#include "common/io/SafeFileName.h"
#include "Glyphard/library/CatalogueRefresh.h"
#include "Glyphard/library/FontRecordReader.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CatalogueRefreshHooks;
using glyphard::library::ForEachCatalogueFont;
using glyphard::library::IFontRetirer;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;
using glyphard::library::RefreshCatalogue;
using glyphard::library::_FontInfo;

using common::Cp949ToWide;
using common::Encode;
using common::IsBareFileName;
using common::WideToCp949;
using common::XmlNode;
using common::XmlParseOptions;
using common::XmlWriteOptions;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

class CheckingRetirer : public IFontRetirer {
public:
    void RetireFont(const _FontInfo& font, const std::wstring& storedFile) override {
        Check(IsBareFileName(font.FILENAME));
        Check(!storedFile.empty());
    }
};

void Load(std::string_view bytes, XmlNode& root) {
    std::wstring text = Cp949ToWide(bytes);
    XmlParseOptions options;
    root.Load(text.c_str(), options);
}

std::size_t CountFonts(const XmlNode& root) {
    std::size_t count = 0;
    ForEachCatalogueFont(root, [&count](const _FontInfo&, XmlNode&) { ++count; });
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find('\0');
    std::string_view oldText = input.substr(0, split);
    std::string_view newText = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    XmlNode oldRoot;
    XmlNode newRoot;
    Load(oldText, oldRoot);
    Load(newText, newRoot);

    static const LibraryFolders folders = MakeLibraryFolders(L"/nonexistent-gh-fuzz");
    CheckingRetirer retirer;
    CatalogueRefreshHooks hooks;
    hooks.folders = &folders;
    hooks.retirer = &retirer;
    const std::size_t fontsBefore = CountFonts(newRoot);
    RefreshCatalogue(oldRoot, newRoot, hooks);
    Check(CountFonts(newRoot) == fontsBefore);

    XmlWriteOptions write;
    std::string bytes = WideToCp949(newRoot.GetXml(write));
    std::string symbols;
    Check(Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), symbols));
    return 0;
}
