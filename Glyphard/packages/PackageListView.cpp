#include "Glyphard/packages/PackageListView.h"

#include "Glyphard/library/PackageRow.h"

using glyphard::library::_FontInfo;

namespace glyphard {

void PackageListView::Setup() {
    constexpr LONG_PTR kViewStyles = LVS_TYPEMASK | LVS_SINGLESEL | LVS_NOSORTHEADER;
    const LONG_PTR style = ::GetWindowLongPtrW(Window(), GWL_STYLE);
    ::SetWindowLongPtrW(Window(), GWL_STYLE, (style & ~kViewStyles) | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER);
    SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    // A header that already has columns keeps them, so a second Setup does not insert them twice.
    if (Header() != nullptr && Header_GetItemCount(Header()) > 0) return;
    InsertColumn(kNameColumn, L"패키지 이름", 150, LVCFMT_LEFT);
    InsertColumn(kCountColumn, L"개수", 40, LVCFMT_CENTER);
    InsertColumn(kCodeColumn, L"패키지 코드", 0, LVCFMT_LEFT);
}

void PackageListView::AddPackageRow(const _FontInfo& record, int count) {
    const int row = InsertItem(Count(), PackageRowName(record));
    // Without a row there is nothing to hold the count and the code.
    if (row < 0) return;
    SetItemText(row, kCountColumn, std::to_wstring(count));
    SetItemText(row, kCodeColumn, record.PACKAGECODE);
}

}  // namespace glyphard
