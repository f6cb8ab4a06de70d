#pragma once
// The group tree (control 1031): one top-level item per source of fonts ("패키지 폰트" and the
// catalogue's groups) and one item per package below it, which carries the package's fonts.
// A package's check box tells whether one of its fonts is active, a group's whether one of its
// packages is. Clicks are handed to the browser, which decides what they switch; the control
// never toggles a box by itself.

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Glyphard/library/LibraryBranches.h"
#include "winkit/Gdi.h"
#include "winkit/SliceBudget.h"
#include "winkit/TreeView.h"

namespace glyphard::library {
class CPackage;
}

namespace glyphard {

class ITreeClicks {
public:
    virtual ~ITreeClicks() = default;
    // `onCheckBox`: the click (or the space key) meant the item's check box; `newState` is the
    // opposite of the box as the user saw it.
    virtual void OnTreeItemClicked(HTREEITEM item, bool onCheckBox, bool newState) = 0;
};

class CTreeCtrlEx : public winkit::TreeView {
public:
    CTreeCtrlEx() = default;
    ~CTreeCtrlEx() override;

    void SetClickHandler(ITreeClicks* handler) { clicks_ = handler; }
    // The control's font from now on, whatever font its parent hands out later.
    void KeepFont(HFONT font) {
        keptFont_ = font;
        ::SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }

    // --- building ---
    // Inserts the branch as the last top-level item with its packages, and expands it.
    HTREEITEM AddBranch(GroupBranch branch);
    // The same a share at a time (a branch of thousands of packages): the top-level item first,
    // then packages from `next` on until `budget` is spent. True once the branch is in, expanded.
    bool AddBranchSlice(GroupBranch& branch, std::size_t& next, const winkit::SliceBudget& budget);
    // Deletes every item and every package's fonts.
    void ClearTree();
    // Counts the times the tree was cleared: an item kept since an older count is gone.
    unsigned Generation() const noexcept { return generation_; }
    // The package an item carries; null for top-level items.
    library::PackageNode* NodeOf(HTREEITEM item) const;
    std::vector<HTREEITEM> Children(HTREEITEM parent) const;  // TVI_ROOT: the top-level items
    // The packages the start-up pass registers, in tree order: within each top-level item up to
    // the first package that was registered before.
    std::vector<std::shared_ptr<library::PackageNode>> PackagesToRegister() const;

    // --- check boxes ---
    // After the start-up pass: each package with an active font is checked, and then its
    // top-level item too. Nothing is unchecked. A share at a time from `at` until `budget` is
    // spent (a hundred thousand fonts are looked up); true once every package was seen.
    struct PackageCursor {
        std::size_t branch = 0;
        std::size_t package = 0;
    };
    bool SetChecksFromFlags(const library::CPackage& library, PackageCursor& at, const winkit::SliceBudget& budget);
    void SetChecksFromFlags(const library::CPackage& library);
    // The item and its children get `on`; each ancestor is checked when one of its children is.
    void SetItemChecks(HTREEITEM item, bool on);
    // Every box exactly as the library stands: a package is checked when one of its fonts is
    // active, a group when one of its packages is.
    void SyncChecksWithLibrary(const library::CPackage& library);

protected:
    void OnAttached() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void PrepareCheckBoxes();
    bool OnLeftButtonDown(UINT message, WPARAM wParam, LPARAM position);
    LRESULT OnCustomDraw(NMTVCUSTOMDRAW& draw);
    void CheckParentsOf(HTREEITEM item);
    bool AnyChildChecked(HTREEITEM parent) const;

    ITreeClicks* clicks_ = nullptr;
    HFONT keptFont_ = nullptr;
    // What the tree holds, in its order, so that walks over every package ask the control nothing.
    struct BranchItems {
        HTREEITEM top = nullptr;
        std::vector<std::pair<HTREEITEM, std::shared_ptr<library::PackageNode>>> packages;
    };
    std::vector<BranchItems> branches_;
    unsigned generation_ = 0;
    HIMAGELIST checkBoxes_ = nullptr;
    HFONT drawFontSource_ = nullptr;
    winkit::FontHandle drawFont_;
};

}  // namespace glyphard
