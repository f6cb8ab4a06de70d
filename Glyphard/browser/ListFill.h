#pragma once
// Filling the font list with a package's faces: a face listed already follows the duplicate-face
// rule, through the switcher. Used by the font page's fills (inside a library action) and by the
// list benchmark.

#include <windows.h>
#include <commctrl.h>

#include <functional>

#include "Glyphard/browser/FontListCtrl.h"
#include "Glyphard/browser/FontSwitcher.h"
#include "Glyphard/library/PackageNode.h"

namespace glyphard {

struct PackageFillResult {
    int activeWhenListed = 0;  // faces whose record was active when first listed
    int duplicates = 0;        // faces the duplicate-face rule switched
    bool stopped = false;
};

// Appends the package's faces to the list. `step` runs after each of the first rows (it lets
// waiting messages through); when it answers true the fill stops there. The library's table of
// listed faces follows the rows.
PackageFillResult FillFromPackage(CFontListCtrl& list, FontSwitcher& switcher, library::CPackage& library,
                                  const library::PackageNode& package, HTREEITEM packageItem, bool activeType,
                                  const std::function<bool()>& step);

}  // namespace glyphard
