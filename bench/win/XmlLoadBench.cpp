// xml_load on the Windows build, under Wine: XmlNode::Load of the generated 20,000-font catalogue
// in UTF-16 (wchar_t is 2 bytes here) against pugixml built for Windows loading the same
// document in UTF-8, as the host's xml_load does. Fastest of interleaved repetitions in CPU time.
// Usage: xml_load_bench [--quick]. Ends with "RATIO xml_load_windows <ours/anchor>"; --quick runs
// one short repetition of each.
#include <windows.h>

#include <pugixml.hpp>
#include <cstdio>
#include <cwchar>
#include <string>

#include "bench/CatalogueFixture.h"
#include "bench/win/CpuClock.h"
#include "bench/win/QuickFlag.h"
#include "common/xml/XmlNode.h"

using common::XmlNode;
using common::XmlParseOptions;

int wmain(int argc, wchar_t** argv) {
    const bool quick = TakeQuickFlag(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::wstring text = MakeCatalogueXml();
    const std::string utf8 = Utf16ToUtf8(text);

    const BenchWork ours = [&text] {
        XmlParseOptions options;
        XmlNode root;
        return root.Load(text.c_str(), options) != nullptr && !root.children.empty();
    };
    const BenchWork anchor = [&utf8] {
        pugi::xml_document document;
        return document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8) &&
               document.first_child();
    };
    const double batchMs = quick ? 50 : 1000;
    bool oursLoads = false, anchorLoads = false;
    const int oursIterations = IterationsFor(ours, batchMs, oursLoads);
    const int anchorIterations = IterationsFor(anchor, batchMs, anchorLoads);
    if (!oursLoads || !anchorLoads) {
        std::fprintf(stderr, "xml_load_bench: the catalogue did not load (ours %d, pugixml %d)\n", oursLoads, anchorLoads);
        return 1;
    }
    Comparison load{"xml_load_windows"};
    if (!load.Run(quick ? 1 : 5, ours, oursIterations, anchor, anchorIterations)) return 1;
    char what[96];
    std::snprintf(what, sizeof what, "(%zu UTF-16 units, %zu UTF-8 bytes)", text.size(), utf8.size());
    load.Print(what);
    return 0;
}
