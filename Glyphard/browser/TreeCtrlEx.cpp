#include "Glyphard/browser/TreeCtrlEx.h"

#include <windowsx.h>


#include "Glyphard/browser/DerivedFont.h"
#include "Glyphard/browser/ImageLists.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/res/resource.h"
#include "Glyphard/skin/InterfaceFont.h"
#include "SkinPalette.h"

using glyphard::library::CPackage;
using glyphard::library::PackageNode;
using glyphard::library::_FontInfo;
using glyphard::library::kActiveOn;

namespace glyphard {
namespace {

constexpr int kItemHeight = 20;
constexpr COLORREF kSelectedBack = RGB(224, 233, 252);

// Stops at the first active font; a package without fonts counts as inactive.
bool AnyFontActive(const PackageNode& node, const CPackage& library) {
    for (const _FontInfo& font : node.fonts) {
        if (library.GetActive(font) == kActiveOn) return true;
    }
    return false;
}

}  // namespace

CTreeCtrlEx::~CTreeCtrlEx() {
    // A tree view does not destroy its state image list, so the one set in PrepareCheckBoxes is
    // freed here.
    if (checkBoxes_ != nullptr) ImageList_Destroy(checkBoxes_);
}

void CTreeCtrlEx::OnAttached() {
    PrepareCheckBoxes();
    SetItemHeight(kItemHeight);
}

// The check-box style is taken away and given again, so that the control makes its check boxes
// now; they then show the skin's pictures (state image 1 unchecked, 2 checked).
void CTreeCtrlEx::PrepareCheckBoxes() {
    const LONG_PTR style = ::GetWindowLongPtrW(Window(), GWL_STYLE);
    ::SetWindowLongPtrW(Window(), GWL_STYLE, style & ~static_cast<LONG_PTR>(TVS_CHECKBOXES));
    ::SetWindowLongPtrW(Window(), GWL_STYLE, style | TVS_CHECKBOXES);
    // State image 0 means "no picture", so the first bitmap only fills that place and the visible
    // two land on 1 and 2.
    ImageListHandle boxes = LoadImageList(16, 20, {IDB_LIST_UNCHECKED, IDB_LIST_UNCHECKED, IDB_LIST_CHECKED});
    // Without the pictures the control keeps the check boxes it has just made.
    if (!boxes) return;
    HIMAGELIST previous = TreeView_SetImageList(Window(), boxes.get(), TVSIL_STATE);
    // The replaced list is either the control's own, freed here, or ours from an earlier call,
    // freed on the next line. The comparison keeps ours from being destroyed twice.
    if (previous != nullptr && previous != checkBoxes_) ImageList_Destroy(previous);
    if (checkBoxes_ != nullptr) ImageList_Destroy(checkBoxes_);
    checkBoxes_ = boxes.release();
}

HTREEITEM CTreeCtrlEx::AddBranch(GroupBranch branch) {
    std::size_t next = 0;
    AddBranchSlice(branch, next, winkit::SliceBudget::Unlimited());
    return branches_.empty() ? nullptr : branches_.back().top;
}

// `next` also holds the progress: 0 means that the top item is still to be inserted. If the budget
// runs out after two of five packages, the call returns false with `next` at 2, and the following
// call resumes there in the last entry of branches_. No other branch may be added and the tree may
// not be cleared in between.
bool CTreeCtrlEx::AddBranchSlice(GroupBranch& branch, std::size_t& next, const winkit::SliceBudget& budget) {
    if (next == 0) {
        HTREEITEM top = Insert(TVI_ROOT, branch.label);
        // A branch without a top item is reported as done, so a caller looping until true does not
        // try forever.
        if (top == nullptr) return true;
        branches_.push_back(BranchItems{top, {}});
    }
    BranchItems& items = branches_.back();
    for (; next < branch.packages.size(); ++next) {
        if (next > 0 && budget.Spent()) return false;
        PackageBranch& package = branch.packages[next];
        HTREEITEM item = Insert(items.top, package.label, reinterpret_cast<LPARAM>(package.node.get()));
        // The node moves into branches_ only when its item exists; otherwise it stays with the
        // caller's branch, and the walk goes on to the next package.
        if (item != nullptr) items.packages.emplace_back(item, std::move(package.node));
    }
    if (next == 0) next = 1;  // an empty branch is in once its top item is
    // Expanding comes last because an item without children has nothing to expand.
    Expand(items.top);
    return true;
}

void CTreeCtrlEx::ClearTree() {
    ++generation_;
    // Items are deleted while branches_ still owns the nodes, so a notification sent during the
    // deletion can still follow an item's pointer.
    DeleteAll();
    branches_.clear();
}


PackageNode* CTreeCtrlEx::NodeOf(HTREEITEM item) const {
    return item != nullptr ? reinterpret_cast<PackageNode*>(ItemData(item)) : nullptr;
}

std::vector<HTREEITEM> CTreeCtrlEx::Children(HTREEITEM parent) const {
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = parent == TVI_ROOT ? Root() : Child(parent); item != nullptr; item = Next(item)) {
        items.push_back(item);
    }
    return items;
}

std::vector<std::shared_ptr<PackageNode>> CTreeCtrlEx::PackagesToRegister() const {
    std::vector<std::shared_ptr<PackageNode>> packages;
    // The break leaves only the inner loop. A branch with Registered at no, no, yes, no gives its
    // first two packages, and the walk continues with the next branch. The returned pointers share
    // ownership, so the nodes survive a later ClearTree.
    for (const BranchItems& items : branches_) {
        for (const auto& [item, node] : items.packages) {
            // Registered by an earlier pass: so is the rest of this branch.
            if (node->Registered) break;
            packages.push_back(node);
        }
    }
    return packages;
}

// ---------------------------------------------------------------- check boxes

bool CTreeCtrlEx::AnyChildChecked(HTREEITEM parent) const {
    for (HTREEITEM item = Child(parent); item != nullptr; item = Next(item)) {
        if (Checked(item)) return true;
    }
    return false;
}

void CTreeCtrlEx::CheckParentsOf(HTREEITEM item) {
    // Goes from the nearest parent upwards, since each level reads the boxes just settled below
    // it. Unchecking a group's last checked package thus clears the group too.
    for (HTREEITEM parent = Parent(item); parent != nullptr; parent = Parent(parent)) {
        SetChecked(parent, AnyChildChecked(parent));
    }
}

// The budget is tested before a package is looked at, so `at` names the first one not yet seen:
// {1, 3} means that package 3 of branch 1 comes next. `first` lets one package through even on a
// spent budget, so repeated calls always get on. Clearing the tree makes the position meaningless.
bool CTreeCtrlEx::SetChecksFromFlags(const CPackage& library, PackageCursor& at, const winkit::SliceBudget& budget) {
    for (bool first = true; at.branch < branches_.size(); ++at.branch, at.package = 0) {
        const BranchItems& items = branches_[at.branch];
        for (; at.package < items.packages.size(); ++at.package, first = false) {
            if (!first && budget.Spent()) return false;
            const auto& [item, node] = items.packages[at.package];
            if (!AnyFontActive(*node, library)) continue;
            SetChecked(item, true);
            SetChecked(items.top, true);
        }
    }
    return true;
}

void CTreeCtrlEx::SetChecksFromFlags(const CPackage& library) {
    PackageCursor all;
    SetChecksFromFlags(library, all, winkit::SliceBudget::Unlimited());
}

void CTreeCtrlEx::SetItemChecks(HTREEITEM item, bool on) {
    if (item == nullptr) return;
    SetChecked(item, on);
    // Reaches one level down, which covers a group's packages; for a package there are no children
    // and only its group is recalculated.
    for (HTREEITEM child : Children(item)) SetChecked(child, on);
    CheckParentsOf(item);
}

void CTreeCtrlEx::SyncChecksWithLibrary(const CPackage& library) {
    for (HTREEITEM top : Children(TVI_ROOT)) {
        for (HTREEITEM item : Children(top)) {
            const PackageNode* node = NodeOf(item);
            // An inactive package is unchecked here, unlike in SetChecksFromFlags. The group
            // follows after the inner loop, because its state is read from the boxes of its
            // packages.
            SetChecked(item, node != nullptr && AnyFontActive(*node, library));
        }
        SetChecked(top, AnyChildChecked(top));
    }
}

// ---------------------------------------------------------------- mouse, keys, drawing

// The box is switched by the browser, not by the control: a press on it is taken here. A press
// on a label selects the item as the control always does, and then the list follows.
bool CTreeCtrlEx::OnLeftButtonDown(UINT message, WPARAM wParam, LPARAM position) {
    TVHITTESTINFO hit{};
    hit.pt = POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    HTREEITEM item = TreeView_HitTest(Window(), &hit);
    // TVHT_ONITEM covers icon, label and state picture. Presses on the expand button, the indent
    // or empty space return false and get the control's normal handling.
    if (item == nullptr || (hit.flags & TVHT_ONITEM) == 0) return false;
    if ((hit.flags & TVHT_ONITEMSTATEICON) != 0) {
        ::SetFocus(Window());
        Select(item);
        if (clicks_ != nullptr) clicks_->OnTreeItemClicked(item, true, !Checked(item));
        return true;
    }
    CallDefault(message, wParam, position);
    Select(item);
    if (clicks_ != nullptr) clicks_->OnTreeItemClicked(item, false, Checked(item));
    return true;
}

LRESULT CTreeCtrlEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; treated as a press, it asks for
    // the box to be switched again instead of being lost.
    case WM_LBUTTONDBLCLK:
        if (OnLeftButtonDown(message, wParam, lParam)) return 0;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            if (HTREEITEM item = Selection(); item != nullptr && clicks_ != nullptr) {
                clicks_->OnTreeItemClicked(item, true, !Checked(item));
            }
            // Taken even with no selection or handler, since the control would otherwise toggle
            // the box itself.
            return 0;
        }
        break;
    case WM_CHAR:
        // The character that follows the space key is dropped too, or the control would use it for
        // its search by typing.
        if (wParam == L' ') return 0;
        break;
    case WM_SETFONT:
        return CallDefault(message, KeptFont(wParam, keptFont_), lParam);
    default:
        break;
    }
    return CallDefault(message, wParam, lParam);
}

bool CTreeCtrlEx::HandleReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != WM_NOTIFY) return false;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == NM_CUSTOMDRAW) {
        result = OnCustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
        return true;
    }
    return false;
}

// Every item in the interface face with ClearType; the selection in the skin's colours.
LRESULT CTreeCtrlEx::OnCustomDraw(NMTVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Without this answer the control sends no item stage, and the case below would never run.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        HFONT current = FontOf(Window());
        // The derived font is kept across items and paints, and is made again only when the
        // control's own font handle changes.
        if (!drawFont_ || current != drawFontSource_) {
            drawFont_ = DeriveFont(current, FontChange{skin::kInterfaceFace, 0, CLEARTYPE_QUALITY, -1});
            drawFontSource_ = current;
        }
        if (drawFont_) ::SelectObject(draw.nmcd.hdc, drawFont_.get());
        // The selection is tested first, so a selected item keeps its colours even while the tree
        // is disabled.
        if ((draw.nmcd.uItemState & CDIS_SELECTED) != 0) {
            draw.clrText = skin::kText;
            draw.clrTextBk = kSelectedBack;
        } else if (!::IsWindowEnabled(Window())) {
            draw.clrText = skin::kTextMuted;
        }
        // Tells the control that the device context now holds another font, so that it uses that
        // one for the item.
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

}  // namespace glyphard
