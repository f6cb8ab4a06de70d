#pragma once
// The writer's text handed out a piece at a time, for documents too large to hold whole.

#include <cstddef>
#include <functional>
#include <string_view>

#include "common/xml/XmlNode.h"

namespace common {

// Receives the text in order; false stops the write.
using XmlPieceSink = std::function<bool(std::wstring_view piece)>;

// Writes the node as GetXml does, in pieces of `pieceUnits` units (the last one shorter) through
// one reused buffer. False when the sink stopped the write.
bool WriteXmlPieces(const XmlNode& node, XmlWriteOptions& options, std::size_t pieceUnits, const XmlPieceSink& sink);

}  // namespace common
