#include "Glyphard/browser/model/DuplicateFace.h"

#include "Glyphard/browser/model/TextCase.h"

using glyphard::library::_FontInfo;

std::wstring_view PreferredKind(bool activeType) { return activeType ? kTrueTypeKind : kOpenTypeKind; }

bool IsKind(const _FontInfo& font, std::wstring_view kind) { return EqualsUpperCased(font.KIND, kind); }

const _FontInfo& ChooseFaceToRegister(const _FontInfo& listed, bool listedActive, const _FontInfo& added,
                                      bool activeType) {
    const std::wstring_view preferred = PreferredKind(activeType);
    // Tested first, so that two files of the preferred kind leave the listed one in place.
    if (IsKind(listed, preferred)) return listed;
    if (IsKind(added, preferred)) return added;
    // With two OTF files and activeType set, neither is preferred: the listed one stays if active,
    // otherwise the added one is taken, active or not.
    return listedActive ? listed : added;
}

bool SearchShowsAdded(const _FontInfo& added, bool activeType) { return IsKind(added, PreferredKind(activeType)); }
