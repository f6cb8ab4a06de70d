/*
 * Each call builds its codec from the current entries, so table edits apply at once; escape 0
 * means encoding doubles no character.
 */
#include "common/xml/XmlEntityCodec.h"
#include "common/xml/XmlNode.h"

namespace common {

std::wstring XmlEntityTable::EncodeReferences(std::wstring_view text) const {
    std::wstring out;
    out.reserve(text.size());
    XmlEntityEncoder(this, 0).Append(text, out);
    return out;
}

std::wstring XmlEntityTable::DecodeReferences(std::wstring_view text) const {
    return XmlEntityDecoder(*this).Decode(text);
}

}  // namespace common
