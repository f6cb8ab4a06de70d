#pragma once
// The group tree (control 1031): one top-level item per source of fonts ("패키지 폰트" and the
// catalogue's groups) and one item per package below it, which carries the package's fonts.
// A package's check box tells whether one of its fonts is active, a group's whether one of its
// packages is. Clicks are handed to the browser, which decides what they switch; the control
// never toggles a box by itself.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "model/LibraryBranches.h"
#include "winkit/Gdi.h"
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
    // After the start-up pass: each package below `top` with an active font is checked, and
    // then `top` too. Nothing is unchecked.
    void SetChecksFromFlags(HTREEITEM top, const library::CPackage& library);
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
    std::vector<std::shared_ptr<library::PackageNode>> nodes_;
    unsigned generation_ = 0;
    HIMAGELIST checkBoxes_ = nullptr;
    HFONT drawFontSource_ = nullptr;
    winkit::FontHandle drawFont_;
};

}  // namespace glyphard
