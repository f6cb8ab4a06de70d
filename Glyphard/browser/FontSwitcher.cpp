/*
 * Switches fonts through the registration engine and keeps the library's active state in line with
 * the outcome. Switching on a row's font also propagates to related records, while SwitchRecord
 * stays with the one it is given.
 */
#include "Glyphard/browser/FontSwitcher.h"

#include "common/log/Log.h"
#include "Glyphard/browser/model/DuplicateFace.h"

using glyphard::library::_FontInfo;
using glyphard::library::kActiveOff;
using glyphard::library::kActiveOn;

using common::WriteLog;

namespace glyphard {

bool FontSwitcher::IsOn(const _FontInfo& shown) const { return library_.GetActive(shown) == kActiveOn; }

bool FontSwitcher::SwitchShown(const _FontInfo& shown, bool on) {
    _FontInfo font;
    // When the library finds no record for the row, the row's own is used.
    if (!library_.FindFont(shown, font)) font = shown;
    // A failure leaves before PropagateActive, so the related records keep their state.
    if (!registration_.SetFontActive(font, on)) return false;
    library_.PropagateActive(font, on);
    return true;
}

bool FontSwitcher::SwitchRecord(const _FontInfo& font, bool on) { return registration_.SetFontActive(font, on); }

FontSwitcher::FaceChoice FontSwitcher::ResolveDuplicateFace(const _FontInfo& listed, const _FontInfo& added,
                                                            bool activeType) {
    registration_.UnregisterFont(listed, false);
    registration_.UnregisterFont(added, false);
    const bool listedOn = IsOn(listed);
    const bool addedOn = IsOn(added);
    if (!listedOn && !addedOn) {
        library_.SetActive(listed, kActiveOff);
        library_.SetActive(added, kActiveOff);
        // The result points at the caller's records, which must outlive its use.
        return FaceChoice{&listed, false};
    }
    const _FontInfo& chosen = ChooseFaceToRegister(listed, listedOn, added, activeType);
    const bool registered = registration_.RegisterFont(chosen);
    if (!registered) {
        WriteLog(L"[ERROR][CFontListCtrl::FillFromTreeItem] %ls : %ls (%ls) 등록 실패", chosen.PACKAGENAME.c_str(),
                 chosen.FILENAME.c_str(), chosen.FONTNAME.c_str());
    }
    // A failed registration is recorded as off, and the row's box ends up unchecked too.
    library_.SetActive(chosen, registered ? kActiveOn : kActiveOff);
    return FaceChoice{&chosen, registered};
}

void FontSwitcher::AnnounceChange() { registration_.FontTable().BroadcastChange(); }

}  // namespace glyphard
