#include "TreeCtrlEx.h"

#include <windowsx.h>

#include <unordered_map>

#include "DerivedFont.h"
#include "ImageLists.h"
#include "library/CPackage.h"
#include "resource.h"
#include "skin/InterfaceFont.h"
#include "skin/SkinPalette.h"

using glyphard::library::CPackage;
using glyphard::library::PackageNode;
using glyphard::library::_FontInfo;
using glyphard::library::kActiveOn;

namespace glyphard {
namespace {

constexpr int kItemHeight = 20;
constexpr COLORREF kSelectedBack = RGB(224, 233, 252);

bool AnyFontActive(const PackageNode& node, const CPackage& library) {
    for (const _FontInfo& font : node.fonts) {
        if (library.GetActive(font) == kActiveOn) return true;
    }
    return false;
}

}  // namespace

CTreeCtrlEx::~CTreeCtrlEx() {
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
    ImageListHandle boxes = LoadImageList(16, 20, {IDB_LIST_UNCHECKED, IDB_LIST_UNCHECKED, IDB_LIST_CHECKED});
    if (!boxes) return;
    HIMAGELIST previous = TreeView_SetImageList(Window(), boxes.get(), TVSIL_STATE);
    if (previous != nullptr && previous != checkBoxes_) ImageList_Destroy(previous);
    if (checkBoxes_ != nullptr) ImageList_Destroy(checkBoxes_);
    checkBoxes_ = boxes.release();
}

HTREEITEM CTreeCtrlEx::AddBranch(GroupBranch branch) {
    HTREEITEM top = Insert(TVI_ROOT, branch.label);
    if (top == nullptr) return nullptr;
    for (PackageBranch& package : branch.packages) {
        PackageNode* node = package.node.get();
        if (Insert(top, package.label, reinterpret_cast<LPARAM>(node)) == nullptr) continue;
        nodes_.push_back(std::move(package.node));
    }
    Expand(top);
    return top;
}

void CTreeCtrlEx::ClearTree() {
    ++generation_;
    DeleteAll();
    nodes_.clear();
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
    std::unordered_map<const PackageNode*, const std::shared_ptr<PackageNode>*> owned;
    owned.reserve(nodes_.size());
    for (const auto& node : nodes_) owned.emplace(node.get(), &node);
    std::vector<std::shared_ptr<PackageNode>> packages;
    for (HTREEITEM top : Children(TVI_ROOT)) {
        for (HTREEITEM item : Children(top)) {
            PackageNode* node = NodeOf(item);
            if (node == nullptr) continue;
            // Registered by an earlier pass: so is the rest of this branch.
            if (node->Registered) break;
            if (auto found = owned.find(node); found != owned.end()) packages.push_back(*found->second);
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
    for (HTREEITEM parent = Parent(item); parent != nullptr; parent = Parent(parent)) {
        SetChecked(parent, AnyChildChecked(parent));
    }
}

void CTreeCtrlEx::SetChecksFromFlags(HTREEITEM top, const CPackage& library) {
    for (HTREEITEM item : Children(top)) {
        const PackageNode* node = NodeOf(item);
        if (node == nullptr || !AnyFontActive(*node, library)) continue;
        SetChecked(item, true);
        SetChecked(top, true);
    }
}

void CTreeCtrlEx::SetItemChecks(HTREEITEM item, bool on) {
    if (item == nullptr) return;
    SetChecked(item, on);
    for (HTREEITEM child : Children(item)) SetChecked(child, on);
    CheckParentsOf(item);
}

void CTreeCtrlEx::SyncChecksWithLibrary(const CPackage& library) {
    for (HTREEITEM top : Children(TVI_ROOT)) {
        for (HTREEITEM item : Children(top)) {
            const PackageNode* node = NodeOf(item);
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
    case WM_LBUTTONDBLCLK:
        if (OnLeftButtonDown(message, wParam, lParam)) return 0;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            if (HTREEITEM item = Selection(); item != nullptr && clicks_ != nullptr) {
                clicks_->OnTreeItemClicked(item, true, !Checked(item));
            }
            return 0;
        }
        break;
    case WM_CHAR:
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
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        HFONT current = FontOf(Window());
        if (!drawFont_ || current != drawFontSource_) {
            drawFont_ = DeriveFont(current, FontChange{skin::kInterfaceFace, 0, CLEARTYPE_QUALITY, -1});
            drawFontSource_ = current;
        }
        if (drawFont_) ::SelectObject(draw.nmcd.hdc, drawFont_.get());
        if ((draw.nmcd.uItemState & CDIS_SELECTED) != 0) {
            draw.clrText = skin::kText;
            draw.clrTextBk = kSelectedBack;
        } else if (!::IsWindowEnabled(Window())) {
            draw.clrText = skin::kTextMuted;
        }
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

}  // namespace glyphard
