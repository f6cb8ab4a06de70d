#pragma once
// The font page of the main window: the group tree, the font list, the search and the preview,
// and the start-up pass that registers the library's active fonts whenever it is loaded.
//
// Everything that switches fonts, fills or sorts the list runs as an action of one queue, one at
// a time, on the main thread. While the pass runs (or another action is still at work) new
// actions wait in the queue, the list says so, and they run when it ends: nothing is dropped,
// and the worker has the library's tables to itself.

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FontListCtrl.h"
#include "FontPreview.h"
#include "SearchEdit.h"
#include "TreeCtrlEx.h"
#include "activation/FontLoadThread.h"
#include "shell/parts/FontBrowserPart.h"
#include "winkit/Gdi.h"
#include "winkit/Mailbox.h"

class PackageArchives;

namespace glyphard {

class FontBrowser final : public IFontBrowserPart, private ITreeClicks, private IFontListEvents {
public:
    explicit FontBrowser(IMainWindowHost& host);
    ~FontBrowser() override;

    // --- the main window's seam ---
    void Attach() override;
    void ClearTree() override;
    void LoadLibrary(bool packagesPresent) override;
    void RebuildTree(bool packagesPresent) override;
    bool PassRunning() const override;
    void OnFontPageShown() override;
    void FillFontList() override;
    void OnSearchEnter() override;
    void OnSizeEnter() override;
    bool OnCommand(UINT id, UINT code) override;
    void OnActiveTypeChanged() override;
    bool WantsHandCursor(POINT client) const override;
    void OnClosing() override;

    // After a sign-in: the catalogue's branches join the tree and the pass registers them; the
    // branches registered before are not walked again.
    void StartOnlineLibrary();

    CTreeCtrlEx& Tree() noexcept { return tree_; }
    CFontListCtrl& List() noexcept { return list_; }
    FontPreview& Preview() noexcept { return preview_; }
    CSearchEdit& SearchBox() noexcept { return search_; }
    std::size_t FontTotal() const noexcept { return fontTotal_; }
    std::size_t WaitingActions() const noexcept { return held_.size(); }
    bool PassActive() const noexcept { return pass_.Running(); }

private:
    // ITreeClicks, IFontListEvents
    void OnTreeItemClicked(HTREEITEM item, bool onCheckBox, bool newState) override;
    void OnRowCheckClicked(int row, bool newState) override;
    void OnHeaderCheckClicked() override;
    void OnSortColumnClicked(int column) override;
    void OnPreviewFace(const std::wstring& face) override;
    void OnListCommand(int command) override;

    // The queue of actions.
    void Hold(std::function<void()> action);
    void ScheduleHeld();
    void RunNextHeld();
    bool Stopping();  // waiting messages processed; true when the program began to close

    // The pass.
    void AddBranches(std::vector<GroupBranch> branches);
    void AddLibraryBranches(bool packagesPresent);
    void StartPass();
    void OnPassProgress(int position, const std::wstring& face);
    void OnPassFinished(const PassOutcome& outcome);

    // Actions.
    void FillFromTreeItem(HTREEITEM item);
    void FillItem(HTREEITEM item);
    void SortList();
    void SwitchTreeItem(HTREEITEM item, bool on);
    void SwitchAll(bool on);
    void SwitchRow(const _FontInfo& shown, int row, bool on);
    void SwitchListRows(bool all, bool on);
    void Search(const std::wstring& text);
    void ReloadFontOfRow(int row);
    void DownloadArchives(HTREEITEM item);
    void AfterLibraryChange();

    bool IsTreeItem(HTREEITEM item) const;
    int FindRow(const _FontInfo& shown, int likelyRow) const;
    void ShowStatus();
    void ShowSwitchAllState();
    void SetButtonPicture(int id, bool alternate);
    std::wstring LastActiveLoadedFace() const;

    IMainWindowHost& host_;
    CTreeCtrlEx tree_;
    CFontListCtrl list_;
    CSearchEdit search_;
    FontPreview preview_;
    LoadFontPass pass_;
    winkit::Mailbox mailbox_;
    std::deque<std::function<void()>> held_;
    bool busy_ = false;
    bool runPosted_ = false;
    bool closing_ = false;
    std::size_t fontTotal_ = 0;
    std::vector<PackageNode*> passPackages_;
    int passTotal_ = 0;
    int passPosition_ = 0;
    HTREEITEM previousItem_ = nullptr;
    std::wstring lastSearch_;
    bool searchShown_ = false;
    bool switchAllOn_ = false;
    bool detailedList_ = false;
    winkit::FontHandle listFont_;
    std::wstring interfaceFontFile_;
    std::unique_ptr<PackageArchives> archives_;
};

}  // namespace glyphard
