#pragma once
// A manifest the service offers (the program's update manifest, the companion program's):
// fetched and decoded.

#include <string>

namespace common {
class XmlNode;
}

namespace glyphard::online {

// GET of the manifest address; the answer decoded and parsed into `document`. False when the
// service cannot be reached or the answer is no manifest.
bool FetchServerManifest(const std::wstring& address, common::XmlNode& document);

}  // namespace glyphard::online
