#include "Glyphard/browser/DerivedFont.h"

#include <algorithm>
#include <cwchar>

namespace glyphard {

winkit::FontHandle DeriveFont(HFONT base, const FontChange& change) {
    LOGFONTW description{};
    HGDIOBJ source = base != nullptr ? static_cast<HGDIOBJ>(base) : ::GetStockObject(DEFAULT_GUI_FONT);
    if (::GetObjectW(source, sizeof(description), &description) == 0) return winkit::FontHandle();
    if (!change.face.empty()) {
        // LF_FACESIZE is 32 and includes the terminator, hence at most 31 characters.
        const std::size_t length = std::min<std::size_t>(change.face.size(), LF_FACESIZE - 1);
        std::wmemcpy(description.lfFaceName, change.face.data(), length);
        description.lfFaceName[length] = L'\0';
    }
    if (change.height != 0) description.lfHeight = change.height;
    // Zero lets GDI pick the width that suits the height; the base font's width could distort the
    // new face.
    description.lfWidth = 0;
    description.lfQuality = change.quality;
    if (change.charSet >= 0) description.lfCharSet = static_cast<BYTE>(change.charSet);
    return winkit::FontHandle(::CreateFontIndirectW(&description));
}

}  // namespace glyphard
