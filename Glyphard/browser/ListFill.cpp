/*
 * Turns a package's records into list rows, asking the switcher which record wins when a face
 * already has a row, and keeps m_mListFont pointing at the records the rows show.
 */
#include "Glyphard/browser/ListFill.h"

using glyphard::library::CPackage;
using glyphard::library::PackageNode;
using glyphard::library::_FontInfo;

namespace glyphard {
namespace {

// A fill lets waiting messages through after each of a package's first rows.
constexpr int kRowsLettingMessagesThrough = 20;

}  // namespace

PackageFillResult FillFromPackage(CFontListCtrl& list, FontSwitcher& switcher, CPackage& library,
                                  const PackageNode& package, HTREEITEM packageItem, bool activeType,
                                  const std::function<bool()>& step) {
    PackageFillResult result;
    library.m_mListFont.reserve(library.m_mListFont.size() + package.fonts.size());
    int listed = 0;
    for (const _FontInfo& font : package.fonts) {
        if (const int row = list.RowOfFace(font.FONTNAME); row >= 0) {
            const FontSwitcher::FaceChoice choice = switcher.ResolveDuplicateFace(*list.RecordOfRow(row), font, activeType);
            list.ShowRecord(row, *choice.shown);
            list.SetRowChecked(row, choice.on);
            // The table holds pointers into the packages, so it must not outlive their records.
            library.m_mListFont.insert_or_assign(choice.shown->FONTNAME, choice.shown);
            ++result.duplicates;
            continue;
        }
        const bool on = switcher.IsOn(font);
        if (list.AppendRow(font, on, packageItem) < 0) continue;
        library.m_mListFont.insert_or_assign(font.FONTNAME, &font);
        if (on) ++result.activeWhenListed;
        // Only appended rows count: 50 new faces call step after rows 1 to 20, then the rest run
        // through without it. The row just added stays when step stops the fill.
        if (++listed <= kRowsLettingMessagesThrough && step && step()) {
            result.stopped = true;
            break;
        }
    }
    return result;
}

}  // namespace glyphard
