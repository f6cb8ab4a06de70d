#include "common/xml/XmlNode.h"

namespace common {

// Defined together so that the options never point at a table that does not exist yet.
XmlEntityTable DefaultEntities{{
    {L'&', L"&amp;"},
    {L'"', L"&quot;"},
    {L'\'', L"&apos;"},
    {L'<', L"&lt;"},
    {L'>', L"&gt;"},
}};

XmlParseOptions DefaultParseOptions;
XmlWriteOptions DefaultWriteOptions;

XmlParseOptions LiteralParseOptions() {
    XmlParseOptions options;
    options.escapeChar = 0;
    options.searchEscapes = false;
    return options;
}

}  // namespace common
