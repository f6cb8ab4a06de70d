/*
 * Fetches a manifest and parses it; when the request fails nothing is decoded and `document` is
 * not touched.
 */
#include "Glyphard/online/ServerManifest.h"

#include "Glyphard/online/HttpRequest.h"
#include "common/codec/StoredDocument.h"
#include "common/xml/XmlNode.h"

namespace glyphard::online {

bool FetchServerManifest(const std::wstring& address, common::XmlNode& document) {
    std::wstring answer;
    return HttpRequest(address, answer) && common::LoadEncodedText(answer, document);
}

}  // namespace glyphard::online
