// Feeds arbitrary UTF-16LE units to XmlNode::Load, and reloads whatever GetXml writes back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "xml/XmlNode.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool InText(const wchar_t* position, const std::vector<wchar_t>& text) {
    return position >= text.data() && position < text.data() + text.size();
}

void LoadAndRoundTrip(const std::vector<wchar_t>& text, XmlParseOptions& options) {
    XmlNode node;
    const wchar_t* end = node.Load(text.data(), options);
    if (options.errorOccurred) Check(InText(options.errorPosition, text));
    if (end == nullptr) return;
    Check(InText(end, text));

    XmlWriteOptions write;
    const std::wstring written = node.GetXml(write);
    Check(write.indentDepth == 0);
    XmlParseOptions again;
    XmlNode reloaded;
    reloaded.Load(written.c_str(), again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<wchar_t> text;
    text.reserve(size / 2 + 1);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    }
    text.push_back(0);

    XmlParseOptions defaults;
    LoadAndRoundTrip(text, defaults);

    XmlParseOptions lenient;
    lenient.forceParse = true;
    lenient.trimValue = true;
    lenient.escapeChar = 0;
    LoadAndRoundTrip(text, lenient);
    return 0;
}
