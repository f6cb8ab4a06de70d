#pragma once
// The font page of the main window: the group tree, the font list, the search and the preview,
// and the start-up pass that registers the library's active fonts whenever it is loaded.
//
// The controller of the page: the tree and the list are views that raise events; whatever an
// event asks that switches fonts, fills or sorts the list runs as an action of the library's
// queue, one at a time. The controller switches through FontSwitcher and then tells the views
// what to show.

#include <windows.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Glyphard/browser/FontListCtrl.h"
#include "Glyphard/browser/FontPreview.h"
#include "Glyphard/browser/FontSwitcher.h"
#include "Glyphard/browser/SearchEdit.h"
#include "Glyphard/browser/TreeCtrlEx.h"
#include "Glyphard/activation/FontLoadThread.h"
#include "Glyphard/parts/IFontBrowserPart.h"
#include "winkit/Gdi.h"
#include "winkit/Mailbox.h"

namespace glyphard::online {
class PackageArchives;
}

namespace glyphard {

class FontBrowser final : public IFontBrowserPart, private ITreeClicks, private IFontListEvents {
public:
    explicit FontBrowser(IMainWindowHost& host);
    ~FontBrowser() override;

    // --- the main window's seam ---
    void Attach() override;
    void AttachInterfaceFont() override;
    void ClearTree() override;
    void BeginLibrary(std::optional<GroupBranch> packages) override;
    bool FillTreeSlice(const winkit::SliceBudget& budget) override;
    void StartLibraryPass(library::LibraryActionQueue::Run& run) override;
    // The three at once.
    void LoadLibrary(std::optional<GroupBranch> packages, library::LibraryActionQueue::Run& run);
    void StartOnlineLibrary(library::LibraryActionQueue::Run& run) override;
    void RebuildTree(bool packagesPresent) override;
    void EmptyList() override;
    void OnActionsChanged() override;
    void OnFontPageShown() override;
    void FillFontList() override;
    void OnSearchEnter() override;
    void OnSizeEnter() override;
    bool OnCommand(UINT id, UINT code) override;
    void OnActiveTypeChanged() override;
    bool WantsHandCursor(HWND control) const override;
    bool SortAscending() const override { return sortAscending_; }
    void ReleaseInterfaceFont() override;

    CTreeCtrlEx& Tree() noexcept { return tree_; }
    CFontListCtrl& List() noexcept { return list_; }
    FontPreview& Preview() noexcept { return preview_; }
    CSearchEdit& SearchBox() noexcept { return search_; }
    std::size_t FontTotal() const noexcept { return fontTotal_; }
    bool PassActive() const noexcept { return pass_.Running(); }
    int SortColumn() const noexcept { return sortColumn_; }

private:
    using Run = library::LibraryActionQueue::Run;

    // ITreeClicks, IFontListEvents
    void OnTreeItemClicked(HTREEITEM item, bool onCheckBox, bool newState) override;
    void OnRowCheckClicked(int row, bool newState) override;
    void OnHeaderCheckClicked() override;
    void OnSortColumnClicked(int column) override;
    void OnPreviewFace(const std::wstring& face) override;
    void OnListCommand(int command) override;

    void Act(library::LibraryAction kind, library::LibraryActionQueue::Body body);
    // One step of a long action: waiting messages are processed; true when the action must stop.
    bool PumpAndCheckStop(const Run& run);

    // The pass.
    void AddBranches(std::vector<GroupBranch> branches);
    std::vector<GroupBranch> LibraryBranches(std::optional<GroupBranch> packages) const;
    void SelectFirstItem();
    void StartPass(Run& run);
    void OnPassProgress(int position, const std::wstring& face);
    void OnPassFinished(const activation::PassOutcome& outcome);
    void SetChecksSlice();
    void EndPass();

    // Actions.
    void FillFromTreeItem(HTREEITEM item, const Run& run);
    bool FillItem(HTREEITEM item, const Run& run, int& listed);
    bool FillPackage(const library::PackageNode& node, HTREEITEM item, const Run& run, int& listed);
    void SortList();
    void SwitchTreeItem(HTREEITEM item, bool on, const Run& run);
    void SwitchAll(bool on, const Run& run);
    void SwitchRow(const library::_FontInfo* shown, bool on);
    // Rows whose box differs from `on` (all of them or the selected ones), with the progress
    // window for all.
    void SwitchRows(bool all, bool on, const Run& run);
    void Search(const std::wstring& text);
    void ReloadFontOfRow(const library::_FontInfo* shown);
    void DownloadArchives(HTREEITEM item, const Run& run);
    void AfterLibraryChange();

    bool IsTreeItem(HTREEITEM item) const;
    int RowOf(const library::_FontInfo* shown) const;
    void ShowStatus();
    void ShowSwitchAllState();
    void SetButtonPicture(int id, bool alternate);
    std::wstring LastActiveLoadedFace() const;

    IMainWindowHost& host_;
    FontSwitcher switcher_;
    CTreeCtrlEx tree_;
    CFontListCtrl list_;
    CSearchEdit search_;
    FontPreview preview_;
    activation::LoadFontPass pass_;
    library::LibraryActionQueue::Completion passCompletion_;
    std::size_t fontTotal_ = 0;
    // The branches BeginLibrary took, going into the tree a share at a time.
    std::deque<GroupBranch> pendingBranches_;
    // After the pass's worker: the check boxes set a share per message, then the pass ends.
    struct PassEnd {
        std::wstring lastFace;
        CTreeCtrlEx::PackageCursor checked;
    };
    std::optional<PassEnd> passEnd_;
    static constexpr UINT kChecksMessage = WM_APP + 1;
    winkit::Mailbox mailbox_;
    std::size_t pendingNext_ = 0;
    std::vector<std::shared_ptr<library::PackageNode>> passPackages_;
    int passTotal_ = 0;
    int passPosition_ = 0;
    HTREEITEM previousItem_ = nullptr;
    std::wstring lastSearch_;
    bool searchShown_ = false;
    bool switchAllOn_ = false;
    bool detailedList_ = false;
    int sortColumn_ = 1;  // the face names
    bool sortAscending_ = false;
    winkit::FontHandle listFont_;
    std::wstring interfaceFontFile_;
    std::unique_ptr<online::PackageArchives> archives_;
};

}  // namespace glyphard
