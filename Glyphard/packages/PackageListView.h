#pragma once
// The package list (control 1007 of the main window): one row per package the library knows,
// with its name, its number of fonts and its (hidden) code. Filled only through AddPackageRow,
// by the group tree's builders.

#include <string>

#include "Glyphard/library/FontInfo.h"
#include "winkit/ListView.h"

namespace glyphard {

class PackageListView final : public winkit::ListView {
public:
    enum Column { kNameColumn = 0, kCountColumn = 1, kCodeColumn = 2 };

    // Report view, single selection, a header that does not sort, grid lines, full-row
    // selection and label tips; the three columns. Once, after attaching.
    void Setup();

    // Appends a row: the record's package name (its face name for single catalogue fonts), the
    // count and the package code.
    void AddPackageRow(const library::_FontInfo& record, int count);

    // The first row with the selected state; -1 when none.
    int FirstSelectedRow() const { return NextSelected(-1); }
    std::wstring RowName(int row) const { return ItemText(row, kNameColumn); }
    std::wstring RowCode(int row) const { return ItemText(row, kCodeColumn); }
    // The first row with that package code; -1 when none.
    int RowOfCode(const std::wstring& code) const {
        for (int row = 0; row < Count(); ++row) {
            if (RowCode(row) == code) return row;
        }
        return -1;
    }
};

}  // namespace glyphard
