#include "Glyphard/browser/FontBrowser.h"

#include <shellapi.h>

#include "Glyphard/process/AppState.h"
#include "Glyphard/res/resource.h"
#include "Glyphard/browser/InterfaceFontFile.h"
#include "Glyphard/browser/ListFill.h"
#include "Glyphard/activation/FontReload.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/library/CPackage.h"
#include "common/log/Log.h"
#include "Glyphard/browser/model/FontSearch.h"
#include "Glyphard/online/PackageArchives.h"
#include "Glyphard/activation/ProgressView.h"
#include "Glyphard/skin/GdipButton.h"
#include "SkinPalette.h"
#include "Glyphard/skin/TransparentWnd.h"
#include "winkit/MessagePump.h"
#include "winkit/StepPacer.h"

using glyphard::library::CPackage;
using glyphard::library::IsActive;
using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;
using glyphard::library::PackageNode;
using glyphard::library::_FontInfo;
using glyphard::library::kActiveOn;

using glyphard::activation::FontReloadResult;
using glyphard::activation::IProgressView;
using glyphard::activation::PassOutcome;
using glyphard::activation::PassPackages;
using glyphard::activation::ReloadFont;

using glyphard::online::FontListRow;
using glyphard::online::PackageArchives;
using glyphard::online::PackageTreeItem;

namespace glyphard {
namespace {


constexpr UINT kNoticeMs = 500;
// How long a close or sign-out waits for the pass's worker to stop before going on without it.
constexpr std::chrono::milliseconds kPassPatience{10000};

// LoadedFontTable columns.
constexpr std::size_t kLoadedActive = 2;
constexpr std::size_t kLoadedFace = 4;

void Notice(const std::wstring& text, COLORREF colour) { GetNoticeWindow().ShowNotice(text, colour, kNoticeMs); }

// The system's Character Map, by its full path in the system folder.
void OpenCharacterMap() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    // On a buffer that is too small the function returns the needed length and not 0, so both ends
    // of the range are refused.
    if (length == 0 || length >= MAX_PATH) return;
    const std::wstring program = std::wstring(folder) + L"\\charmap.exe";
    ::ShellExecuteW(nullptr, L"open", program.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

FontBrowser::FontBrowser(IMainWindowHost& host)
    : host_(host), switcher_(host.Library(), host.Registration()), pass_(host.Library(), host.Registration()) {
    // The handlers capture this object, which owns pass_ and mailbox_; both report back through
    // it.
    pass_.SetHandlers([this](int position, const std::wstring& face) { OnPassProgress(position, face); },
                      [this](const PassOutcome& outcome) { OnPassFinished(outcome); });
    mailbox_.On(kChecksMessage, [this](WPARAM, LPARAM) { SetChecksSlice(); });
}

FontBrowser::~FontBrowser() = default;

void FontBrowser::Attach() {
    HWND window = host_.Window();
    sortAscending_ = TheAppState().settings.sortAscending;

    tree_.Attach(window, IDC_GROUP_TREE);
    tree_.SetClickHandler(this);
    list_.Attach(window, IDC_FONT_LIST);
    list_.SetEventHandler(this);
    search_.Attach(window, IDC_SEARCH_TEXT);
    search_.SetOnReturn([this] { OnSearchEnter(); });
    preview_.Attach(window);
    preview_.SetFallbackFace([this] { return LastActiveLoadedFace(); });

    list_.SetDetailedLayout(detailedList_);
    preview_.UpdatePreview();
    ShowStatus();
}

void FontBrowser::AttachInterfaceFont() {
    if (listFont_) return;
    interfaceFontFile_ = LoadInterfaceFont(host_.Library().Folders(), host_.Registration().FontTable());
    // SetListFont: the lists and the tree in the interface face.
    listFont_ = MakeListFont();
    list_.KeepFont(listFont_.get());
    tree_.KeepFont(listFont_.get());
    if (HWND packages = ::GetDlgItem(host_.Window(), IDC_PACKAGE_LIST)) {
        ::SendMessageW(packages, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_.get()), TRUE);
    }
    list_.SetDetailedLayout(detailedList_);
}

// The body may run later than the click. Callers therefore capture values, row references or
// generations and check them inside the body. The status is shown again because the number of
// waiting actions may have changed.
void FontBrowser::Act(LibraryAction kind, LibraryActionQueue::Body body) {
    host_.RunLibraryAction(kind, std::move(body), ActionStart::kAfterCurrent);
    ShowStatus();
}

// Handles waiting messages first, so that a close or sign-out which arrives during a long loop can
// set the stop request read after it. A false from the pump counts as a stop too.
bool FontBrowser::PumpAndCheckStop(const Run& run) { return !winkit::PumpWaitingMessages() || run.StopRequested(); }

// ---------------------------------------------------------------- library load and the pass

void FontBrowser::ClearTree() {
    EmptyList();
    tree_.ClearTree();
    // Boxes still to be set after a pass belong to the items just deleted.
    if (passEnd_) EndPass();
    pendingBranches_.clear();
    pendingNext_ = 0;
    previousItem_ = nullptr;
    fontTotal_ = 0;
    ShowStatus();
}

void FontBrowser::EmptyList() {
    // Rows and m_mListFont are cleared together. Resetting searchShown_ also means that Search
    // must set it after this call.
    list_.Clear();
    host_.Library().m_mListFont.clear();
    searchShown_ = false;
}

void FontBrowser::AddBranches(std::vector<GroupBranch> branches) {
    for (GroupBranch& branch : branches) {
        // Counted before the branch is moved into the tree and its contents are gone from here.
        fontTotal_ += CountBranchFonts(branch);
        tree_.AddBranch(std::move(branch));
    }
}

std::vector<GroupBranch> FontBrowser::LibraryBranches(std::optional<GroupBranch> packages) const {
    const CPackage& library = host_.Library();
    std::vector<GroupBranch> branches;
    // The package branch comes before the catalogue groups, so when present it is the first top
    // item and the one SelectFirstItem chooses.
    if (packages) branches.push_back(std::move(*packages));
    if (library.m_piece.IsCatalogueLoaded()) {
        for (GroupBranch& group : ReadCatalogueBranches(library.m_piece.m_catalogueRoot)) {
            branches.push_back(std::move(group));
        }
    }
    return branches;
}

void FontBrowser::SelectFirstItem() {
    // Keeps a selection the user has already made while the tree is still being filled.
    if (tree_.Selection() == nullptr && tree_.Root() != nullptr) tree_.Select(tree_.Root());
}

void FontBrowser::BeginLibrary(std::optional<GroupBranch> packages) {
    pendingBranches_.clear();
    pendingNext_ = 0;
    for (GroupBranch& branch : LibraryBranches(std::move(packages))) {
        // The total is complete before the tree is, and it adds to the old value: ClearTree must
        // have reset it before a library is loaded again.
        fontTotal_ += CountBranchFonts(branch);
        pendingBranches_.push_back(std::move(branch));
    }
    ShowStatus();
}

// pendingNext_ is the position inside the front branch. If the budget runs out in the second of
// two branches, the first has been removed, pendingNext_ keeps the place in the second and the
// call returns false; the next call goes on from there. True means that StartLibraryPass may
// follow.
bool FontBrowser::FillTreeSlice(const winkit::SliceBudget& budget) {
    while (!pendingBranches_.empty()) {
        if (!tree_.AddBranchSlice(pendingBranches_.front(), pendingNext_, budget)) return false;
        pendingBranches_.pop_front();
        pendingNext_ = 0;
        // The first item is chosen as soon as it is there, as the user may already look.
        SelectFirstItem();
        // A budget used up exactly with the last branch still reports completion, which saves an
        // empty extra call.
        if (budget.Spent()) return pendingBranches_.empty();
    }
    return true;
}

void FontBrowser::StartLibraryPass(Run& run) {
    SelectFirstItem();
    StartPass(run);
}

void FontBrowser::LoadLibrary(std::optional<GroupBranch> packages, Run& run) {
    BeginLibrary(std::move(packages));
    // The same steps as the sliced load, with no limit, so the tree is complete before the pass
    // collects its packages.
    FillTreeSlice(winkit::SliceBudget::Unlimited());
    StartLibraryPass(run);
}

// After a package was removed: the fonts that stay are registered already.
void FontBrowser::RebuildTree(bool packagesPresent) {
    ClearTree();
    CPackage& library = host_.Library();
    AddBranches(LibraryBranches(packagesPresent ? ReadPackageBranch(library.m_packageRoot) : std::nullopt));
    SelectFirstItem();
    // No pass follows to set the boxes, so they are taken from the library here.
    tree_.SetChecksFromFlags(library);
    preview_.UpdatePreview();
    ShowStatus();
}

void FontBrowser::StartOnlineLibrary(Run& run) {
    CPackage& library = host_.Library();
    if (library.m_piece.IsCatalogueLoaded()) AddBranches(ReadCatalogueBranches(library.m_piece.m_catalogueRoot));
    SelectFirstItem();
    StartPass(run);
}

// The pass keeps the action that started it until its worker has ended, so nothing else
// changes the library meanwhile; a close or sign-out asks it to stop.
void FontBrowser::StartPass(Run& run) {
    passPackages_ = tree_.PackagesToRegister();
    passTotal_ = 0;
    // Counts inactive fonts as well: packages of 12 and 30 fonts give a range of 0 to 42.
    for (const auto& package : passPackages_) passTotal_ += static_cast<int>(package->fonts.size());
    passPosition_ = 0;
    // With nothing to register or a stop already requested, the action is not kept and no progress
    // window opens.
    if (passPackages_.empty() || run.StopRequested()) {
        passPackages_.clear();
        ShowStatus();
        return;
    }
    IProgressView& progress = host_.Progress();
    const bool shown = host_.IsShown();
    progress.SetTitle(shown ? L"폰트를 활성화 합니다." : L"폰트 활성화 ");
    progress.SetItem(L"");
    progress.SetRange(0, passTotal_);
    progress.OpenProgress(shown);
    progress.SetPos(0);
    // The pass gets its own vector of pointers to const packages. passPackages_ stays here with
    // the same packages in the same order, so that OnPassFinished can mark them by index.
    if (!pass_.Start(PassPackages(passPackages_.begin(), passPackages_.end()))) {
        progress.ResetProgress();
        passPackages_.clear();
        ShowStatus();
        return;
    }
    // Kept just after a successful start; a failed start has returned above with nothing to
    // release. EndPass gives it back.
    passCompletion_ = run.Keep();
    run.OnStopRequested([this] { pass_.Cancel(kPassPatience); });
    run.OnAbandoned([this] { pass_.FinishNow(); });
    ShowStatus();
}

void FontBrowser::OnPassProgress(int position, const std::wstring& face) {
    passPosition_ = position;
    IProgressView& progress = host_.Progress();
    // An empty face moves the position and leaves the last shown name in place.
    if (!face.empty()) progress.SetItem(face);
    progress.SetPos(position);
    ShowStatus();
}

void FontBrowser::OnPassFinished(const PassOutcome& outcome) {
    // Packages are handled in order, so the count marks a leading part: with 2 of 5 completed,
    // indexes 0 and 1 are marked and an interrupted third is not.
    for (std::size_t i = 0; i < outcome.completedPackages && i < passPackages_.size(); ++i) {
        passPackages_[i]->Registered = true;
    }
    passPackages_.clear();
    host_.Progress().ResetProgress();
    // While closing, boxes and list are left alone and the action is released at once.
    if (host_.IsClosing()) {
        EndPass();
        return;
    }
    passEnd_.emplace();
    // Copied, because the outcome belongs to the caller and the shares may run in later messages.
    passEnd_->lastFace = outcome.lastRegisteredFace;
    SetChecksSlice();
}

// The boxes follow the library a share per message (every font of the tree is looked up), the
// pass still holding the queue.
void FontBrowser::SetChecksSlice() {
    // A posted share can arrive after ClearTree has ended the pass; it then has nothing left to
    // do.
    if (!passEnd_) return;
    if (!host_.IsClosing()) {
        // Without its mailbox (made at the first pass's end) everything is done at once.
        const bool inShares = mailbox_.Open();
        const winkit::SliceBudget budget = inShares ? winkit::SliceBudget() : winkit::SliceBudget::Unlimited();
        // passEnd_->checked carries the place from one share to the next. The function returns
        // early just when a share is unfinished and the next one is posted; the other ways through
        // reach EndPass, so the queue is not left held.
        if (!tree_.SetChecksFromFlags(host_.Library(), passEnd_->checked, budget) && mailbox_.Post(kChecksMessage)) {
            return;
        }
        if (!passEnd_->lastFace.empty()) preview_.UpdatePreview(&passEnd_->lastFace);
        // The font page shows the current item's fonts as soon as they may be switched.
        if (host_.CurrentTab() == kFontPage && list_.Count() == 0 && !searchShown_) FillFontList();
    }
    EndPass();
}

void FontBrowser::EndPass() {
    // Emptied before the release: the next action may clear the tree, and ClearTree would end the
    // pass a second time if it still found passEnd_ set.
    passEnd_.reset();
    // Last: the next action may run now.
    passCompletion_.Release();
    ShowStatus();
}

// ---------------------------------------------------------------- tree

bool FontBrowser::IsTreeItem(HTREEITEM item) const {
    // The handle is compared with those in the tree and not passed to the control, since it may
    // belong to a deleted item. Two levels are searched: top items and their children.
    if (item == nullptr) return false;
    for (HTREEITEM top : tree_.Children(TVI_ROOT)) {
        if (top == item) return true;
        for (HTREEITEM child : tree_.Children(top)) {
            if (child == item) return true;
        }
    }
    return false;
}

void FontBrowser::OnTreeItemClicked(HTREEITEM item, bool onCheckBox, bool newState) {
    // Taken at the click. A rebuilt tree could reuse a handle value, so the handle alone would not
    // prove that the same item is meant.
    const unsigned generation = tree_.Generation();
    Act(onCheckBox ? LibraryAction::kSwitch : LibraryAction::kView,
        [this, item, generation, onCheckBox, newState](Run& run) {
            // The tree was built again meanwhile: the click meant an item that is gone.
            if (tree_.Generation() != generation || !IsTreeItem(item)) return;
            if (onCheckBox) {
                SwitchTreeItem(item, newState, run);
            } else if (item != previousItem_ || searchShown_) {
                FillFromTreeItem(item, run);
            }
            SortList();
        });
}

void FontBrowser::FillFromTreeItem(HTREEITEM item, const Run& run) {
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    EmptyList();
    previousItem_ = item;
    int switched = 0;
    // BeginFill and EndFill enclose the whole recursive fill, including one that was stopped part
    // way, so the list always leaves its filling state.
    list_.BeginFill();
    FillItem(item, run, switched);
    list_.EndFill();
    if (switched > 0) {
        // The duplicate-face rule changed registrations: one announcement for the fill.
        switcher_.AnnounceChange();
        AfterLibraryChange();
    }
    ShowStatus();
    ::SetCursor(previous != nullptr ? previous : ::LoadCursorW(nullptr, IDC_ARROW));
}

// False when the action was asked to stop.
bool FontBrowser::FillItem(HTREEITEM item, const Run& run, int& switched) {
    // An item with children stands for all packages below it, and its own node is not used. A
    // childless item without a node adds nothing and lets the fill go on.
    const std::vector<HTREEITEM> children = tree_.Children(item);
    if (!children.empty()) {
        for (HTREEITEM child : children) {
            if (!FillItem(child, run, switched)) return false;
        }
        return true;
    }
    const PackageNode* node = tree_.NodeOf(item);
    return node == nullptr || FillPackage(*node, item, run, switched);
}

// The package's faces join the list; a package with an active face gets its box.
bool FontBrowser::FillPackage(const PackageNode& node, HTREEITEM item, const Run& run, int& switched) {
    const PackageFillResult fill =
        FillFromPackage(list_, switcher_, host_.Library(), node, item, TheAppState().profile.activeType,
                        [&] { return PumpAndCheckStop(run); });
    // Added up over all packages of the fill, so that FillFromTreeItem can announce the changes
    // once.
    switched += fill.duplicates;
    // Ticks the box but does not clear it: a package without active faces keeps the state it had.
    if (fill.activeWhenListed > 0) tree_.SetItemChecks(item, true);
    return !fill.stopped;
}

void FontBrowser::SortList() { list_.SortList(sortColumn_, sortAscending_); }

void FontBrowser::DownloadArchives(HTREEITEM item, const Run& run) {
    std::vector<FontListRow> rows;
    // The download follows the rows now in the list, so the list must already show the ticked
    // item. Rows without a record are skipped.
    for (int row = 0; row < list_.Count(); ++row) {
        if (const _FontInfo* record = list_.RecordOfRow(row)) {
            rows.push_back(FontListRow{record->GroupName, record->PACKAGENAME, record->FILENAME});
        }
    }
    auto describe = [this](HTREEITEM of) {
        const PackageNode* node = tree_.NodeOf(of);
        return PackageTreeItem{tree_.ItemText(of), node != nullptr ? node->name : std::wstring(), {}};
    };
    PackageTreeItem ticked = describe(item);
    // A group passes its packages as children; a package has none and stands alone.
    for (HTREEITEM child : tree_.Children(item)) ticked.children.push_back(describe(child));
    // Made at the first download and kept, so the folders and fontFileURL of that moment stay in
    // use. View, tray mode and stop check are set for each download.
    if (!archives_) {
        archives_ = std::make_unique<PackageArchives>(host_.Library().Folders(), TheAppState().settings.fontFileURL);
    }
    archives_->SetProgressView(&host_.Progress());
    archives_->SetTrayMode(!host_.IsShown());
    // The check refers to this run, which does not outlive the action; it is taken away again
    // after the download.
    archives_->SetStopCheck([&run] { return run.StopRequested(); });
    archives_->ZipFileDownload(rows, ticked);
    archives_->SetStopCheck(nullptr);
}

// Ticking a group or package switches every font it shows in the list.
void FontBrowser::SwitchTreeItem(HTREEITEM item, bool on, const Run& run) {
    // The following steps work on the list's rows, so the item must be shown there first. A search
    // result is replaced even if the item is the one shown before it.
    if (item != previousItem_ || searchShown_) FillFromTreeItem(item, run);
    if (run.StopRequested()) return;
    if (on) DownloadArchives(item, run);
    // The download can take long and end because of a stop; without this test the switching would
    // still begin.
    if (run.StopRequested()) return;
    SwitchRows(true, on, run);
}

// The "전체" button: every font of every package of the tree.
void FontBrowser::SwitchAll(bool on, const Run& run) {
    IProgressView& progress = host_.Progress();
    const bool shown = host_.IsShown();
    if (on) {
        progress.SetTitle(shown ? L"전체 폰트를 활성화 합니다" : L"전체 폰트 활성화");
    } else {
        progress.SetTitle(shown ? L"전체 폰트를 해제 합니다" : L"전체 폰트 해제");
    }
    progress.SetItem(L"");
    progress.SetRange(0, static_cast<int>(fontTotal_));
    progress.OpenProgress(shown);
    progress.SetPos(0);
    int done = 0;
    bool stopped = false;
    winkit::StepPacer pace;
    // Walks the tree's packages and not the list, so fonts outside the shown rows are switched
    // too.
    for (HTREEITEM top : tree_.Children(TVI_ROOT)) {
        for (HTREEITEM item : tree_.Children(top)) {
            const PackageNode* node = tree_.NodeOf(item);
            if (node == nullptr) continue;
            for (const _FontInfo& font : node->fonts) {
                switcher_.SwitchRecord(font, on);
                // Counts fonts gone through, whether or not their state changed, to match the
                // fontTotal_ range.
                ++done;
                // Each font is switched, but the window is updated and messages are handled just
                // when the pacer says so; doing this for every font would slow a large library.
                if (!pace.Due()) continue;
                progress.SetItem(font.FONTNAME);
                progress.SetPos(done);
                // A stop keeps what was switched so far. The flag carries the break out through
                // the two outer loops to the shared ending below.
                if ((stopped = PumpAndCheckStop(run))) break;
            }
            if (stopped) break;
        }
        if (stopped) break;
    }
    progress.ResetProgress();
    // Running programs learn of the change once, at the end.
    switcher_.AnnounceChange();
    // The boxes are set from the switcher's state and not from `on`, since a stop or a failure may
    // have left some fonts unchanged.
    for (int row = 0; row < list_.Count(); ++row) {
        if (const _FontInfo* shownRecord = list_.RecordOfRow(row)) list_.SetRowChecked(row, switcher_.IsOn(*shownRecord));
    }
    AfterLibraryChange();
}

// The boxes tell what is registered, whatever failed on the way; the documents follow in 3 s.
void FontBrowser::AfterLibraryChange() {
    tree_.SyncChecksWithLibrary(host_.Library());
    host_.ScheduleLibrarySave();
}

// ---------------------------------------------------------------- list

int FontBrowser::RowOf(const _FontInfo* shown) const { return shown != nullptr ? list_.RowOfRecord(shown) : -1; }

void FontBrowser::OnRowCheckClicked(int row, bool newState) {
    // A row number could mean another font after a refill or sort. The reference is checked with
    // Holds before its record is used.
    const CFontListCtrl::RowRef shown = list_.RefOfRow(row);
    Act(LibraryAction::kSwitch, [this, shown, newState](Run&) {
        if (list_.Holds(shown)) SwitchRow(shown.record, newState);
    });
}

void FontBrowser::SwitchRow(const _FontInfo* shown, bool on) {
    const int row = RowOf(shown);
    // The record may no longer be listed, or an earlier queued action may have set the row
    // already; both end here without a notice.
    if (row < 0 || list_.RowChecked(row) == on) return;
    const bool switched = switcher_.SwitchShown(*shown, on);
    switcher_.AnnounceChange();
    if (switched) list_.SetRowChecked(row, on);
    if (!on) {
        Notice(L"- 폰트 해제", skin::kNoticeText);
    } else if (switched) {
        Notice(L"+ 폰트 활성화", skin::kNoticeSuccess);
    } else {
        Notice(L"[Fail] 폰트 활성화 실패", skin::kNoticeFailure);
    }
    if (switched) AfterLibraryChange();
}

void FontBrowser::OnHeaderCheckClicked() {
    const unsigned generation = list_.Generation();
    Act(LibraryAction::kSwitch, [this, generation](Run& run) {
        if (list_.Generation() != generation || list_.Count() == 0) return;
        // The header is read when the action runs and not at the click. A partly ticked list is
        // switched on; a fully ticked one is switched off.
        SwitchRows(true, list_.HeaderState() != kAllChecked, run);
    });
}

// With `all` the whole list is switched under a progress window and can be stopped; otherwise just
// the selected rows, without window or stop.
void FontBrowser::SwitchRows(bool all, bool on, const Run& run) {
    IProgressView& progress = host_.Progress();
    const bool shown = host_.IsShown();
    std::vector<int> rows;
    if (all) {
        for (int row = 0; row < list_.Count(); ++row) rows.push_back(row);
        if (on) {
            progress.SetTitle(shown ? L"폰트를 등록 중입니다." : L"폰트 등록 중");
        } else {
            progress.SetTitle(shown ? L"폰트를 해제 중입니다." : L"폰트 해제 중");
        }
        progress.SetRange(0, static_cast<int>(rows.size()));
        progress.SetPos(0);
        progress.OpenProgress(shown);
    } else {
        rows = list_.SelectedRows();
    }
    int done = 0;
    winkit::StepPacer pace;
    for (int row : rows) {
        const _FontInfo* record = list_.RecordOfRow(row);
        // Rows already in the wanted state are passed over, and a box changes just after its font
        // was switched.
        if (record != nullptr && list_.RowChecked(row) != on && switcher_.SwitchShown(*record, on)) {
            list_.SetRowChecked(row, on);
            ++done;
        }
        if (!all || !pace.Due()) continue;
        if (record != nullptr) progress.SetItem(record->FONTNAME);
        progress.SetPos(done);
        if (PumpAndCheckStop(run)) break;
    }
    if (all) progress.ResetProgress();
    switcher_.AnnounceChange();
    AfterLibraryChange();
}

void FontBrowser::OnSortColumnClicked(int column) {
    Act(LibraryAction::kView, [this, column](Run&) {
        // Another click on the same column reverses the order; a new column starts ascending. The
        // change is made inside the action, so two queued clicks reverse it twice.
        if (column == sortColumn_) {
            sortAscending_ = !sortAscending_;
        } else {
            sortColumn_ = column;
            sortAscending_ = true;
        }
        SortList();
    });
}

void FontBrowser::OnPreviewFace(const std::wstring& face) {
    if (face != preview_.Face()) preview_.UpdatePreview(&face);
}

void FontBrowser::OnListCommand(int command) {
    switch (command) {
    case ID_SWITCH_SELECTED_ON:
    case ID_SWITCH_SELECTED_OFF:
    case ID_SELECT_ALL_FONTS:
    case ID_DESELECT_ALL_FONTS: {
        const bool all = command == ID_SELECT_ALL_FONTS || command == ID_DESELECT_ALL_FONTS;
        const bool on = command == ID_SWITCH_SELECTED_ON || command == ID_SELECT_ALL_FONTS;
        const unsigned generation = list_.Generation();
        Act(LibraryAction::kSwitch, [this, generation, all, on](Run& run) {
            if (list_.Generation() == generation) SwitchRows(all, on, run);
        });
        break;
    }
    case ID_CHARACTER_MAP:
        OpenCharacterMap();
        break;
    case ID_RELOAD_FONT: {
        const std::vector<int> selected = list_.SelectedRows();
        if (selected.size() != 1) break;
        const CFontListCtrl::RowRef shown = list_.RefOfRow(selected.front());
        Act(LibraryAction::kView, [this, shown](Run&) {
            if (list_.Holds(shown)) ReloadFontOfRow(shown.record);
        });
        break;
    }
    default:
        break;
    }
}

void FontBrowser::ReloadFontOfRow(const _FontInfo* shown) {
    if (RowOf(shown) < 0) return;
    CPackage& library = host_.Library();
    _FontInfo font;
    // The library's record is preferred, as its ACTIVE decides whether the font is registered
    // again; the row's record serves when the library has none.
    if (!library.FindFont(*shown, font)) font = *shown;
    switch (ReloadFont(library, host_.Registration(), font, IsActive(font))) {
    case FontReloadResult::CopyNotRemoved:
        Notice(L"+ 폰트 삭제 실패", skin::kNoticeFailure);
        return;
    case FontReloadResult::NotRegistered:
        Notice(L"+ 폰트 활성화 실패", skin::kNoticeFailure);
        return;
    case FontReloadResult::Reloaded:
        switcher_.AnnounceChange();
        Notice(L"+ 폰트 새로고침 성공", skin::kNoticeSuccess);
        return;
    }
}

// ---------------------------------------------------------------- search

void FontBrowser::Search(const std::wstring& text) {
    CPackage& library = host_.Library();
    // previousItem_ keeps its value, yet a click on that item still refills the list, because the
    // click handler also tests searchShown_.
    EmptyList();
    list_.ShowSearchRows(
        SearchLibrary(library.m_mPackageFont, library.m_piece.m_mPieceFontActive, text, TheAppState().profile.activeType));
    lastSearch_ = text;
    searchShown_ = true;
    ShowStatus();
}

void FontBrowser::OnSearchEnter() {
    // Read now and captured by value, so that typing while the action waits does not alter the
    // search.
    const std::wstring text = search_.SearchText();
    Act(LibraryAction::kView, [this, text](Run&) { Search(text); });
}

void FontBrowser::OnSizeEnter() { preview_.ApplyTypedSize(); }

// ---------------------------------------------------------------- commands and the page

bool FontBrowser::OnCommand(UINT id, UINT code) {
    if (code != BN_CLICKED) return false;
    switch (static_cast<int>(id)) {
    case IDC_ALL_FONTS: {
        switchAllOn_ = !switchAllOn_;
        ShowSwitchAllState();
        const bool on = switchAllOn_;
        Act(LibraryAction::kSwitch, [this, on](Run& run) { SwitchAll(on, run); });
        return true;
    }
    case IDC_SEARCH:
        OnSearchEnter();
        return true;
    case IDC_TEXT_COLOUR:
        preview_.ChooseTextColour();
        return true;
    case IDC_BACK_COLOUR:
        preview_.ChooseBackColour();
        return true;
    case IDC_LIST_LAYOUT:
        detailedList_ = !detailedList_;
        list_.SetDetailedLayout(detailedList_);
        SetButtonPicture(IDC_LIST_LAYOUT, detailedList_);
        return true;
    case IDC_SIZE_DOWN:
        preview_.StepSize(-1);
        return true;
    case IDC_SIZE_UP:
        preview_.StepSize(1);
        return true;
    case ID_SELECT_ALL_FONTS:
    case ID_DESELECT_ALL_FONTS:
        OnListCommand(static_cast<int>(id));
        return true;
    default:
        return false;
    }
}

void FontBrowser::SetButtonPicture(int id, bool alternate) {
    // The cast gives null for a control of another class, whose picture is then left alone.
    auto* button = dynamic_cast<CGdipButton*>(winkit::Control::FromWindow(::GetDlgItem(host_.Window(), id)));
    if (button != nullptr) button->SetImage(alternate ? CGdipButton::kAlternate : CGdipButton::kStandard);
}

void FontBrowser::ShowSwitchAllState() { SetButtonPicture(IDC_ALL_FONTS, switchAllOn_); }

void FontBrowser::OnFontPageShown() {
    ShowSwitchAllState();
    SetButtonPicture(IDC_LIST_LAYOUT, detailedList_);
    if (HTREEITEM item = tree_.Selection()) tree_.Expand(item);
    ::SetFocus(tree_.Window());
}

void FontBrowser::FillFontList() {
    Act(LibraryAction::kView, [this](Run& run) {
        if (list_.Count() != 0 || searchShown_) return;  // filled meanwhile
        // Falls back to the first top item when nothing is selected; an empty tree leaves the list
        // empty.
        HTREEITEM item = tree_.Selection() != nullptr ? tree_.Selection() : tree_.Root();
        if (item == nullptr) return;
        FillFromTreeItem(item, run);
        TreeView_EnsureVisible(tree_.Window(), item);
        SortList();
    });
}

void FontBrowser::OnActiveTypeChanged() {
    Act(LibraryAction::kView, [this](Run& run) {
        HTREEITEM item = tree_.Selection();
        if (item == nullptr) return;
        tree_.Select(item);
        // Filled without comparing the item with previousItem_: the item is the same, but its rows
        // depend on activeType. A shown search result is replaced as well.
        FillFromTreeItem(item, run);
        SortList();
    });
}

// The two colour swatches open the colour dialog: they take the hand.
bool FontBrowser::WantsHandCursor(HWND control) const {
    if (control == nullptr) return false;
    const int id = ::GetDlgCtrlID(control);
    return id == IDC_TEXT_COLOUR || id == IDC_BACK_COLOUR;
}

void FontBrowser::ReleaseInterfaceFont() {
    // The path is cleared after the removal, so a second call does nothing.
    if (interfaceFontFile_.empty()) return;
    host_.Registration().FontTable().Remove(interfaceFontFile_);
    interfaceFontFile_.clear();
}

void FontBrowser::OnActionsChanged() { ShowStatus(); }

// ---------------------------------------------------------------- what the page says

std::wstring FontBrowser::LastActiveLoadedFace() const {
    const auto& table = host_.Library().LoadedFontTable;
    // Searched from the end, since ApplyPassReport appends: the first active row met is the latest
    // one. Without any, the result is empty.
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if ((*row)[kLoadedActive] == kActiveOn) return (*row)[kLoadedFace];
    }
    return {};
}

void FontBrowser::ShowStatus() {
    const LibraryActionQueue& actions = host_.Actions();
    const std::size_t waiting = actions.Waiting();
    std::wstring text;
    // The first matching case wins. A running pass comes before other waiting work, and both come
    // before the hints about an empty tree, a search without hits or a missing choice. With
    // position 12 of 40 and 2 waiting, the text shows 12 / 40 followed by the 2 waiting actions.
    if (pass_.Running()) {
        text = L"폰트를 활성화하는 중입니다 (" + std::to_wstring(passPosition_) + L" / " + std::to_wstring(passTotal_) +
               L")";
        if (waiting > 0) text += L" · 끝나면 기다리는 작업 " + std::to_wstring(waiting) + L"개를 이어서 합니다";
    } else if (actions.Busy() && waiting > 0) {
        text = L"작업 중입니다 · 끝나면 기다리는 작업 " + std::to_wstring(waiting) + L"개를 이어서 합니다";
    } else if (tree_.Root() == nullptr) {
        text = L"라이브러리에 폰트가 없습니다. 패키지를 설치하거나 로그인하세요.";
    } else if (searchShown_) {
        text = L"'" + lastSearch_ + L"'에 맞는 폰트가 없습니다.";
    } else {
        text = L"왼쪽에서 그룹이나 패키지를 고르세요.";
    }
    list_.SetEmptyText(text);
}

std::unique_ptr<IFontBrowserPart> CreateFontBrowserPart(IMainWindowHost& host) {
    return std::make_unique<FontBrowser>(host);
}

}  // namespace glyphard
