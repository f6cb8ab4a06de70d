// The account catalogue of a large library (20,000 fonts): loading it from its stored document
// into the font map, and refreshing a fresh catalogue with the user's values. Goal: < 100 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/CatalogueFixture.h"
#include "common/codec/StoredDocument.h"
#include "Glyphard/library/CatalogueRefresh.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CatalogueRefreshHooks;
using glyphard::library::FontMap;
using glyphard::library::IFontRetirer;
using glyphard::library::RefreshCatalogue;
using glyphard::library::SaveFontInfo;
using glyphard::library::_FontInfo;

using common::XML_Load;
using common::XML_Save;
using common::XmlNode;
using common::XmlParseOptions;

namespace {

std::unique_ptr<XmlNode> Parse(const std::wstring& text) {
    auto root = std::make_unique<XmlNode>();
    XmlParseOptions options;
    root->Load(text.c_str(), options);
    return root;
}

class CountingRetirer : public IFontRetirer {
public:
    int retired = 0;
    void RetireFont(const _FontInfo&, const std::wstring&) override { ++retired; }
};

// The stored catalogue document, written once for all runs.
const std::wstring& StoredCatalogue() {
    static const std::wstring path = [] {
        std::wstring file = (std::filesystem::temp_directory_path() / "gh-bench-catalogue.info").wstring();
        return XML_Save(file, *Parse(MakeCatalogueXml())) ? file : std::wstring();
    }();
    return path;
}

void CatalogueLoad(benchmark::State& state) {
    const std::wstring& path = StoredCatalogue();
    if (path.empty()) {
        state.SkipWithError("cannot write the catalogue document");
        return;
    }
    std::size_t fonts = 0;
    for (auto _ : state) {
        auto root = std::make_unique<XmlNode>();
        auto map = std::make_unique<FontMap>();
        if (!XML_Load(path, *root) || !SaveFontInfo(*root, *map)) {
            state.SkipWithError("the catalogue does not load");
            break;
        }
        fonts = map->size();
        benchmark::DoNotOptimize(map.get());
        // Freeing the loaded catalogue is not part of loading it.
        state.PauseTiming();
        map.reset();
        root.reset();
        state.ResumeTiming();
    }
    state.counters["fonts"] = static_cast<double>(fonts);
}
BENCHMARK(CatalogueLoad)->Name("catalogue_load/ours")->Unit(benchmark::kMillisecond);

void CatalogueRefresh(benchmark::State& state) {
    const std::wstring oldText = MakeCatalogueXml();
    // The service's copy: a tenth of the fonts come with a newer version.
    std::wstring newText = oldText;
    const std::wstring from = L"<VERSION>1.0</VERSION>";
    const std::wstring to = L"<VERSION>1.5</VERSION>";
    for (std::size_t at = newText.find(from); at != std::wstring::npos; at = newText.find(from, at + to.size())) {
        newText.replace(at, from.size(), to);
    }
    auto oldRoot = Parse(oldText);
    CountingRetirer retirer;
    for (auto _ : state) {
        state.PauseTiming();
        auto newRoot = Parse(newText);
        retirer.retired = 0;
        state.ResumeTiming();
        CatalogueRefreshHooks hooks;
        hooks.retirer = &retirer;
        RefreshCatalogue(*oldRoot, *newRoot, hooks);
        benchmark::DoNotOptimize(newRoot.get());
        state.PauseTiming();
        newRoot.reset();
        state.ResumeTiming();
    }
    state.counters["retired"] = retirer.retired;
}
BENCHMARK(CatalogueRefresh)->Name("catalogue_refresh/ours")->Unit(benchmark::kMillisecond);

}  // namespace
