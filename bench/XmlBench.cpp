// XML load and write of a 20,000-font catalogue against pugixml on the same document.

#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <memory>
#include <string>

#include "bench/CatalogueFixture.h"
#include "bench/HeapCounter.h"
#include "common/xml/XmlNode.h"

using common::XmlNode;
using common::XmlParseOptions;
using common::XmlWriteOptions;

namespace {

// Generated once and shared, so the benchmarks that fetch it before their loops do not time the
// generator.
const std::wstring& CatalogueText() {
    static const std::wstring text = MakeCatalogueXml();
    return text;
}

const std::string& CatalogueUtf8() {
    static const std::string text = Utf16ToUtf8(CatalogueText());
    return text;
}

void XmlLoadOurs(benchmark::State& state) {
    const std::wstring& text = CatalogueText();
    for (auto _ : state) {
        XmlParseOptions options;
        // The root lives for one iteration, so the time covers freeing the tree as well as loading
        // it; the pugixml document below is scoped the same way.
        XmlNode root;
        const wchar_t* end = root.Load(text.c_str(), options);
        // RatioReporter ignores runs marked with an error, so a failed load yields no ratio.
        if (end == nullptr) state.SkipWithError("the catalogue did not load");
        benchmark::DoNotOptimize(end);
    }
    // Our input is wide text, but the UTF-8 size is counted so that the rate has the same unit as
    // the anchor's.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * CatalogueUtf8().size()));
}

void XmlLoadAnchor(benchmark::State& state) {
    const std::string& text = CatalogueUtf8();
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses a private copy, which leaves the shared text intact for the next
        // iteration. Naming the encoding spares pugixml from detecting it.
        pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                             pugi::encoding_utf8);
        if (!result) state.SkipWithError("pugixml did not load the catalogue");
        benchmark::DoNotOptimize(document.first_child().internal_object());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same tree built with AppendChild, without parsing: what the node model's allocations
// cost by themselves. Compared with pugixml's whole load, it bounds what any parser of this
// tree can reach.
void CopyTree(const XmlNode& from, XmlNode& to) {
    // Reserving first keeps the child list from growing step by step, which would add
    // reallocations to the measured cost.
    to.children.reserve(from.children.size());
    // Copies name, value and children only, which is enough here because the fixture writes no
    // attributes.
    for (const auto& child : from.children) CopyTree(*child, *to.AppendChild(child->name, child->value));
}

void XmlTreeBuildOurs(benchmark::State& state) {
    XmlParseOptions parse;
    XmlNode loaded;
    // Parsed once before the loop, so only the copying, and the freeing of each copy, is timed.
    loaded.Load(CatalogueText().c_str(), parse);
    for (auto _ : state) {
        XmlNode copy;
        CopyTree(loaded, copy);
        benchmark::DoNotOptimize(copy.children.data());
    }
}

void XmlWriteOurs(benchmark::State& state) {
    XmlParseOptions parse;
    XmlNode root;
    root.Load(CatalogueText().c_str(), parse);
    for (auto _ : state) {
        XmlWriteOptions options;
        std::wstring written = root.GetXml(options);
        benchmark::DoNotOptimize(written.data());
    }
}

class StringWriter : public pugi::xml_writer {
public:
    // pugixml hands over its output in pieces, so each call must append and not replace.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

void XmlWriteAnchor(benchmark::State& state) {
    const std::string& text = CatalogueUtf8();
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    for (auto _ : state) {
        // A new writer per iteration makes the anchor pay for growing its string, as GetXml
        // returns a new string each time.
        StringWriter writer;
        document.save(writer);
        benchmark::DoNotOptimize(writer.text.data());
    }
}

// Heap held by the loaded tree, per element of the document (the same count for both).
std::size_t CountElements(const XmlNode& node) {
    // Starts at 1 for the node itself, so a leaf counts as one element.
    std::size_t count = 1;
    for (const auto& child : node.children) count += CountElements(*child);
    return count;
}

void XmlMemoryOurs(benchmark::State& state) {
    const std::wstring& text = CatalogueText();
    std::size_t bytes = 0;
    std::size_t elements = 0;
    for (auto _ : state) {
        XmlParseOptions options;
        // Allocated before Start, so the root object itself stays out of the count and only what
        // Load allocates goes in.
        auto root = std::make_unique<XmlNode>();
        heap_counter::Start();
        root->Load(text.c_str(), options);
        // Stop must come before the root is destroyed, while the tree is still held; otherwise its
        // frees would cancel the allocations.
        bytes = heap_counter::Stop();
        elements = CountElements(*root);
    }
    // RatioReporter looks for this exact counter name. When it is present, the comparison uses its
    // value instead of CPU time and also gets a MEMORY line.
    state.counters["bytes_per_node"] = static_cast<double>(bytes) / static_cast<double>(elements);
}

std::size_t CountElements(pugi::xml_node node) {
    // pugixml keeps text in child nodes of their own and has a document node at the top. Neither
    // is an element, so both add 0, though their children are still visited.
    std::size_t count = node.type() == pugi::node_element ? 1 : 0;
    for (pugi::xml_node child : node.children()) count += CountElements(child);
    return count;
}

void XmlMemoryAnchor(benchmark::State& state) {
    // Must be set before pugixml allocates, so that each block is released by the matching
    // function. The setting is global and stays in place for later benchmarks, where the pair
    // merely passes through while counting is off.
    pugi::set_memory_management_functions(&heap_counter::CountedMalloc, &heap_counter::CountedFree);
    const std::string& text = CatalogueUtf8();
    std::size_t bytes = 0;
    std::size_t elements = 0;
    for (auto _ : state) {
        pugi::xml_document document;
        heap_counter::Start();
        // The copy of the text that load_buffer makes is counted too: the document keeps it, since
        // its strings point into it.
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        bytes = heap_counter::Stop();
        elements = CountElements(document);
    }
    state.counters["bytes_per_node"] = static_cast<double>(bytes) / static_cast<double>(elements);
}

}  // namespace

BENCHMARK(XmlMemoryOurs)->Name("xml_memory/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(XmlMemoryAnchor)->Name("xml_memory/anchor")->Unit(benchmark::kMillisecond);
BENCHMARK(XmlLoadOurs)->Name("xml_load/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(XmlLoadAnchor)->Name("xml_load/anchor")->Unit(benchmark::kMillisecond);
BENCHMARK(XmlTreeBuildOurs)->Name("xml_tree_build/ours")->Unit(benchmark::kMillisecond);
// The whole pugixml load is registered a second time under this name, so that the tree build gets
// an anchor to be divided by.
BENCHMARK(XmlLoadAnchor)->Name("xml_tree_build/anchor")->Unit(benchmark::kMillisecond);
BENCHMARK(XmlWriteOurs)->Name("xml_write/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(XmlWriteAnchor)->Name("xml_write/anchor")->Unit(benchmark::kMillisecond);
