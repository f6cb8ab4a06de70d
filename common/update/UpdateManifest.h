#pragma once
// The update manifest: an XML document (stored and sent in the encoded document form) that
// names a release and lists its files in download order. Element names are matched without
// regard to case; the root's and the file entries' own names are not examined.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {
class XmlNode;
}

namespace common::update {

struct ManifestFile {
    std::wstring fileName;  // FILENAME: the name on the service (see ReleaseFile.h)
    std::wstring fileSize;  // FILESIZE as written
};

struct UpdateManifest {
    std::wstring updateDate;  // UPDATEDATE: first half of the release folder's name
    std::wstring version;     // VERSION, for example "1.8.0.9"
    std::wstring comment;
    std::uint64_t fileCount = 0;     // FILECOUNT
    std::uint64_t transferSize = 0;  // TRANSFERSIZE: bytes of all files together
    std::vector<ManifestFile> files;  // the children of FILELIST
};

// The values of a parsed manifest; missing elements read as empty text or 0.
UpdateManifest ReadManifest(const XmlNode& root);

// The manifest written out as text with the default write options (taken as a copy, so it may
// run beside another write): two manifests are the same release when their texts are equal.
std::wstring ManifestText(const XmlNode& root);

// A decimal count as a manifest writes it: leading blanks, then digits; anything after the
// digits is ignored, no digits read as 0, and a count past 2^64 - 1 stays there.
std::uint64_t ParseCount(std::wstring_view text);

// A FILESIZE the updater can hold a download to: digits only (blanks around them allowed) and
// within 64 bits. Nothing for anything else: such an entry's size is unknown.
std::optional<std::uint64_t> ParseFileSize(std::wstring_view text);

}  // namespace common::update
