#pragma once
// The addresses the updater works with, formed from the three values of the program's key that
// it reads (the same values and defaults as the main program's).

#include <string>

namespace common::update {

struct UpdaterAddresses {
    std::wstring serviceRoot;  // GlyphardURL: release files are "%s/update2/..." of it
    std::wstring manifestUrl;  // "%s?permission=%s" of UpdateURL and UpdatePermission
};

// A value that is not a web address (net/WebAddress.h) falls back to its default.
UpdaterAddresses FormUpdaterAddresses(std::wstring glyphardUrl, std::wstring updateUrl,
                                      const std::wstring& permission);

}  // namespace common::update
