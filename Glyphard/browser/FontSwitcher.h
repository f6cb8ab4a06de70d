#pragma once
// What the font page's switches do to the library: a row's font, a face listed twice, every font
// of a package. Calls the registration engine and the library; knows nothing of the controls,
// which the browser refreshes afterwards. Runs inside actions of the library's queue.

#include "Glyphard/activation/FontRegistrationEngine.h"

namespace glyphard {

class FontSwitcher {
public:
    FontSwitcher(library::CPackage& library, activation::FontRegistrationEngine& registration)
        : library_(library), registration_(registration) {}

    // The library's state of the record a row shows.
    bool IsOn(const library::_FontInfo& shown) const;

    // A row's box: the library's record of that font is switched, and the same file in other
    // packages and the same face in its package follow. False when switching on failed.
    bool SwitchShown(const library::_FontInfo& shown, bool on);
    // One record of a package, as the switch-all button walks them.
    bool SwitchRecord(const library::_FontInfo& font, bool on);

    // A face listed twice (a TrueType and an OpenType file of one face, typically): both files
    // go, and when either was active the preferred one comes back. The row then shows `shown`
    // with its box `on`.
    struct FaceChoice {
        const library::_FontInfo* shown = nullptr;
        bool on = false;
    };
    FaceChoice ResolveDuplicateFace(const library::_FontInfo& listed, const library::_FontInfo& added, bool activeType);

    // Running programs learn of a batch of changes once.
    void AnnounceChange();

private:
    library::CPackage& library_;
    activation::FontRegistrationEngine& registration_;
};

}  // namespace glyphard
