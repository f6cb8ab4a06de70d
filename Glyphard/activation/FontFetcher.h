#pragma once
// Where the registration engine gets a catalogue font file that is stored nowhere on this
// computer: the service, while the program is online. Tests put their own in its place.

#include <string>

namespace glyphard::activation {

class IFontFetcher {
public:
    virtual ~IFontFetcher() = default;
    // The connection state says online and the service is not marked unreachable.
    virtual bool IsOnline() = 0;
    // Downloads the font file of that name into `target`.
    virtual bool Fetch(const std::wstring& fileName, const std::wstring& target) = 0;
};

}  // namespace glyphard::activation
