#pragma once
// Where the registration engine gets a catalogue font file that is stored nowhere on this
// computer: the service, while the program is online. Tests put their own in its place.

#include <atomic>
#include <string>

namespace glyphard::activation {

class IFontFetcher {
public:
    virtual ~IFontFetcher() = default;
    // The connection state says online and the service is not marked unreachable.
    virtual bool IsOnline() = 0;
    // Downloads the font file of that name into `target`. Once `cancel` (may be null) is set,
    // the download ends at once and fails.
    virtual bool Fetch(const std::wstring& fileName, const std::wstring& target, const std::atomic<bool>* cancel) = 0;
};

}  // namespace glyphard::activation
