#include "FontBrowser.h"

#include <shellapi.h>

#include "AppState.h"
#include "BrowserIds.h"
#include "InterfaceFontFile.h"
#include "activation/FontReload.h"
#include "activation/FontRegistrationEngine.h"
#include "library/CPackage.h"
#include "log/Log.h"
#include "model/FontSearch.h"
#include "online/PackageArchives.h"
#include "online/ProgressView.h"
#include "online/PumpMessages.h"
#include "skin/GdipButton.h"
#include "skin/SkinPalette.h"
#include "skin/TransparentWnd.h"

namespace glyphard {
namespace {

namespace ids = browser_ids;

constexpr UINT kRunHeldMessage = WM_APP + 10;
constexpr UINT kNoticeMs = 500;

// LoadedFontTable columns.
constexpr std::size_t kLoadedActive = 2;
constexpr std::size_t kLoadedFace = 4;

void Notice(const std::wstring& text, COLORREF colour) { GetNoticeWindow().ShowNotice(text, colour, kNoticeMs); }

// The system's Character Map, by its full path in the system folder.
void OpenCharacterMap() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const std::wstring program = std::wstring(folder) + L"\\charmap.exe";
    ::ShellExecuteW(nullptr, L"open", program.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool SameRow(const _FontInfo& a, const _FontInfo& b) {
    return a.FONTNAME == b.FONTNAME && a.FILENAME == b.FILENAME && a.PACKAGENAME == b.PACKAGENAME &&
           a.GroupName == b.GroupName;
}

}  // namespace

FontBrowser::FontBrowser(IMainWindowHost& host) : host_(host), pass_(host.Library(), host.Registration()) {
    mailbox_.Open();
    mailbox_.On(kRunHeldMessage, [this](WPARAM, LPARAM) { RunNextHeld(); });
    pass_.SetHandlers([this](int position, const std::wstring& face) { OnPassProgress(position, face); },
                      [this](const PassOutcome& outcome) { OnPassFinished(outcome); });
}

FontBrowser::~FontBrowser() {
    closing_ = true;
    pass_.CancelAndWait();
}

void FontBrowser::Attach() {
    HWND window = host_.Window();
    CPackage& library = host_.Library();
    interfaceFontFile_ = LoadInterfaceFont(library.Folders(), host_.Registration().FontTable());

    tree_.Attach(window, ids::kGroupTree);
    tree_.SetClickHandler(this);
    list_.Attach(window, ids::kFontList);
    list_.SetServices(FontListServices{&library, &host_.Registration()});
    list_.SetEventHandler(this);
    search_.Attach(window, ids::kSearchText);
    search_.SetOnReturn([this] { OnSearchEnter(); });
    preview_.Attach(window);
    preview_.SetFallbackFace([this] { return LastActiveLoadedFace(); });

    // SetListFont: the lists and the tree in the interface face.
    listFont_ = MakeListFont();
    list_.KeepFont(listFont_.get());
    tree_.KeepFont(listFont_.get());
    if (HWND packages = ::GetDlgItem(window, ids::kPackageList)) {
        ::SendMessageW(packages, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_.get()), TRUE);
    }
    list_.SetDetailedLayout(detailedList_);
    preview_.UpdatePreview();
    ShowStatus();
}

// ---------------------------------------------------------------- library load and the pass

void FontBrowser::ClearTree() {
    pass_.CancelAndWait();  // the window holds reloads back while a pass runs; this is for safety
    list_.Clear();
    tree_.ClearTree();
    previousItem_ = nullptr;
    searchShown_ = false;
    fontTotal_ = 0;
    ShowStatus();
}

void FontBrowser::AddBranches(std::vector<GroupBranch> branches) {
    for (GroupBranch& branch : branches) {
        fontTotal_ += CountBranchFonts(branch);
        tree_.AddBranch(std::move(branch));
    }
}

void FontBrowser::AddLibraryBranches(bool packagesPresent) {
    CPackage& library = host_.Library();
    std::vector<GroupBranch> branches;
    if (packagesPresent) {
        if (auto packages = ReadPackageBranch(library.m_packageRoot)) branches.push_back(std::move(*packages));
    }
    if (library.m_piece.IsCatalogueLoaded()) {
        for (GroupBranch& group : ReadCatalogueBranches(library.m_piece.m_catalogueRoot)) {
            branches.push_back(std::move(group));
        }
    }
    AddBranches(std::move(branches));
    if (tree_.Selection() == nullptr && tree_.Root() != nullptr) tree_.Select(tree_.Root());
}

void FontBrowser::LoadLibrary(bool packagesPresent) {
    AddLibraryBranches(packagesPresent);
    StartPass();
}

// After a package was removed: the fonts that stay are registered already.
void FontBrowser::RebuildTree(bool packagesPresent) {
    ClearTree();
    AddLibraryBranches(packagesPresent);
    CPackage& library = host_.Library();
    for (HTREEITEM top : tree_.Children(TVI_ROOT)) tree_.SetChecksFromFlags(top, library);
    preview_.UpdatePreview();
    ShowStatus();
}

void FontBrowser::StartOnlineLibrary() {
    CPackage& library = host_.Library();
    if (library.m_piece.IsCatalogueLoaded()) AddBranches(ReadCatalogueBranches(library.m_piece.m_catalogueRoot));
    StartPass();
}

void FontBrowser::StartPass() {
    if (pass_.Running() || closing_) return;
    passPackages_ = tree_.PackagesToRegister();
    passTotal_ = 0;
    for (const PackageNode* package : passPackages_) passTotal_ += static_cast<int>(package->fonts.size());
    passPosition_ = 0;
    if (passPackages_.empty()) {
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
    if (!pass_.Start(std::vector<const PackageNode*>(passPackages_.begin(), passPackages_.end()))) {
        progress.ResetProgress();
        passPackages_.clear();
    }
    ShowStatus();
}

void FontBrowser::OnPassProgress(int position, const std::wstring& face) {
    passPosition_ = position;
    IProgressView& progress = host_.Progress();
    if (!face.empty()) progress.SetItem(face);
    progress.SetPos(position);
    ShowStatus();
}

void FontBrowser::OnPassFinished(const PassOutcome& outcome) {
    for (std::size_t i = 0; i < outcome.completedPackages && i < passPackages_.size(); ++i) {
        passPackages_[i]->Registered = true;
    }
    passPackages_.clear();
    host_.Progress().ResetProgress();
    if (closing_) return;
    CPackage& library = host_.Library();
    for (HTREEITEM top : tree_.Children(TVI_ROOT)) tree_.SetChecksFromFlags(top, library);
    if (!outcome.lastRegisteredFace.empty()) preview_.UpdatePreview(&outcome.lastRegisteredFace);
    // The font page shows the current item's fonts as soon as they may be switched.
    if (host_.CurrentTab() == kFontPage && list_.Count() == 0 && !searchShown_) {
        Hold([this] {
            HTREEITEM item = tree_.Selection() != nullptr ? tree_.Selection() : tree_.Root();
            if (item == nullptr) return;
            FillFromTreeItem(item);
            SortList();
        });
    }
    ScheduleHeld();
    ShowStatus();
}

bool FontBrowser::PassRunning() const { return pass_.Running() || busy_ || !held_.empty(); }

// ---------------------------------------------------------------- the queue of actions

void FontBrowser::Hold(std::function<void()> action) {
    if (closing_) return;
    held_.push_back(std::move(action));
    ScheduleHeld();
    ShowStatus();
}

void FontBrowser::ScheduleHeld() {
    if (runPosted_ || held_.empty()) return;
    runPosted_ = mailbox_.Post(kRunHeldMessage);
}

void FontBrowser::RunNextHeld() {
    runPosted_ = false;
    if (closing_ || busy_ || pass_.Running() || held_.empty()) return;
    std::function<void()> action = std::move(held_.front());
    held_.pop_front();
    busy_ = true;
    action();
    busy_ = false;
    ScheduleHeld();
    ShowStatus();
}

bool FontBrowser::Stopping() { return !PumpMessages() || closing_ || host_.IsClosing(); }

// ---------------------------------------------------------------- tree

bool FontBrowser::IsTreeItem(HTREEITEM item) const {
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
    Hold([this, item, onCheckBox, newState] {
        if (!IsTreeItem(item)) return;  // the tree was rebuilt meanwhile
        if (onCheckBox) {
            SwitchTreeItem(item, newState);
        } else if (item != previousItem_ || searchShown_) {
            FillFromTreeItem(item);
        }
        SortList();
    });
}

void FontBrowser::FillFromTreeItem(HTREEITEM item) {
    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    list_.Clear();
    searchShown_ = false;
    previousItem_ = item;
    FillItem(item);
    ShowStatus();
    ::SetCursor(previous != nullptr ? previous : ::LoadCursorW(nullptr, IDC_ARROW));
}

void FontBrowser::FillItem(HTREEITEM item) {
    const std::vector<HTREEITEM> children = tree_.Children(item);
    if (!children.empty()) {
        for (HTREEITEM child : children) FillItem(child);
        return;
    }
    const PackageNode* node = tree_.NodeOf(item);
    if (node == nullptr) return;
    if (list_.FillFromPackage(*node, item) > 0) tree_.SetItemChecks(item, true);
}

void FontBrowser::SortList() {
    const FontListSort& sort = host_.Sort();
    list_.SortList(sort.column, sort.ascending);
}

void FontBrowser::DownloadArchives(HTREEITEM item) {
    std::vector<FontListRow> rows;
    for (int row = 0; row < list_.Count(); ++row) {
        const _FontInfo record = list_.RecordFromRow(row);
        rows.push_back(FontListRow{record.GroupName, record.PACKAGENAME, record.FILENAME});
    }
    auto describe = [this](HTREEITEM of) {
        const PackageNode* node = tree_.NodeOf(of);
        return PackageTreeItem{tree_.ItemText(of), node != nullptr ? node->name : std::wstring(), {}};
    };
    PackageTreeItem ticked = describe(item);
    for (HTREEITEM child : tree_.Children(item)) ticked.children.push_back(describe(child));
    if (!archives_) {
        archives_ = std::make_unique<PackageArchives>(host_.Library().Folders(), TheAppState().settings.fontFileURL);
    }
    archives_->SetProgressView(&host_.Progress());
    archives_->SetTrayMode(!host_.IsShown());
    archives_->ZipFileDownload(rows, ticked);
}

// Ticking a group or package switches every font it shows in the list.
void FontBrowser::SwitchTreeItem(HTREEITEM item, bool on) {
    if (item != previousItem_ || searchShown_) FillFromTreeItem(item);
    if (on) DownloadArchives(item);
    if (closing_) return;
    list_.SetAllRows(on, host_.Progress(), host_.IsShown(), [this] { return Stopping(); });
    if (closing_) return;
    tree_.SetItemChecks(item, on);
    AfterLibraryChange();
}

// The "전체" button: every font of every package of the tree.
void FontBrowser::SwitchAll(bool on) {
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
    FontRegistrationEngine& registration = host_.Registration();
    int done = 0;
    bool stopped = false;
    for (HTREEITEM top : tree_.Children(TVI_ROOT)) {
        for (HTREEITEM item : tree_.Children(top)) {
            const PackageNode* node = tree_.NodeOf(item);
            if (node == nullptr) continue;
            for (const _FontInfo& font : node->fonts) {
                registration.SetFontActive(font, on);
                progress.SetItem(font.FONTNAME);
                progress.SetPos(++done);
                if ((stopped = Stopping())) break;
            }
            if (stopped) break;
            tree_.SetChecked(item, on);
        }
        if (stopped) break;
    }
    progress.ResetProgress();
    if (closing_) return;
    // Running programs learn of the change once, at the end.
    registration.FontTable().BroadcastChange();
    CPackage& library = host_.Library();
    for (int row = 0; row < list_.Count(); ++row) {
        list_.SetRowChecked(row, library.GetActive(list_.RecordFromRow(row)) == kActiveOn);
    }
    AfterLibraryChange();
}

// The boxes tell what is registered, whatever failed on the way; the documents follow in 3 s.
void FontBrowser::AfterLibraryChange() {
    tree_.SyncChecksWithLibrary(host_.Library());
    host_.ScheduleLibrarySave();
}

// ---------------------------------------------------------------- list

int FontBrowser::FindRow(const _FontInfo& shown, int likelyRow) const {
    if (likelyRow >= 0 && likelyRow < list_.Count() && SameRow(list_.RecordFromRow(likelyRow), shown)) return likelyRow;
    for (int row = 0; row < list_.Count(); ++row) {
        if (SameRow(list_.RecordFromRow(row), shown)) return row;
    }
    return -1;
}

void FontBrowser::OnRowCheckClicked(int row, bool newState) {
    const _FontInfo shown = list_.RecordFromRow(row);
    Hold([this, shown, row, newState] { SwitchRow(shown, row, newState); });
}

void FontBrowser::SwitchRow(const _FontInfo& shown, int likelyRow, bool on) {
    const int row = FindRow(shown, likelyRow);
    if (row < 0 || list_.RowChecked(row) == on) return;
    const bool switched = list_.ToggleRow(row, !on);
    if (!on) {
        Notice(L"- 폰트 해제", skin::kNoticeText);
    } else if (switched) {
        Notice(L"+ 폰트 활성화", skin::kNoticeSuccess);
    } else {
        Notice(L"[Fail] 폰트 활성화 실패", skin::kNoticeFailure);
    }
    if (!switched) return;
    CPackage& library = host_.Library();
    tree_.UpdateChecksAfterToggle(shown.GroupName, shown.PACKAGENAME, on, list_, library);
    tree_.SetChecksFromList(list_);
    AfterLibraryChange();
}

void FontBrowser::OnHeaderCheckClicked() {
    Hold([this] {
        if (list_.Count() == 0) return;
        const bool on = list_.HeaderState() != kAllChecked;
        list_.SetAllRows(on, host_.Progress(), host_.IsShown(), [this] { return Stopping(); });
        if (closing_) return;
        if (HTREEITEM selected = tree_.Selection(); selected != nullptr && !searchShown_) {
            tree_.SetItemChecks(selected, on);
        }
        AfterLibraryChange();
    });
}

void FontBrowser::OnSortColumnClicked(int column) {
    Hold([this, column] {
        FontListSort& sort = host_.Sort();
        if (column == sort.column) {
            sort.ascending = !sort.ascending;
        } else {
            sort.column = column;
            sort.ascending = true;
        }
        SortList();
    });
}

void FontBrowser::OnPreviewFace(const std::wstring& face) {
    if (face != preview_.Face()) preview_.UpdatePreview(&face);
}

void FontBrowser::SwitchListRows(bool all, bool on) {
    if (all) {
        list_.SetAllRows(on, host_.Progress(), host_.IsShown(), [this] { return Stopping(); });
    } else {
        list_.SetSelectedRows(on);
    }
    if (closing_) return;
    tree_.SetChecksFromList(list_);
    AfterLibraryChange();
}

void FontBrowser::OnListCommand(int command) {
    switch (command) {
    case ids::kSwitchSelectedOn:
    case ids::kSwitchSelectedOff:
        Hold([this, command] { SwitchListRows(false, command == ids::kSwitchSelectedOn); });
        break;
    case ids::kSwitchAllRowsOn:
    case ids::kSwitchAllRowsOff:
        Hold([this, command] { SwitchListRows(true, command == ids::kSwitchAllRowsOn); });
        break;
    case ids::kCharacterMap:
        OpenCharacterMap();
        break;
    case ids::kReloadFont: {
        const std::vector<int> selected = list_.SelectedRows();
        if (selected.size() != 1) break;
        const _FontInfo shown = list_.RecordFromRow(selected.front());
        const int likely = selected.front();
        Hold([this, shown, likely] { ReloadFontOfRow(FindRow(shown, likely)); });
        break;
    }
    default:
        break;
    }
}

void FontBrowser::ReloadFontOfRow(int row) {
    if (row < 0) return;
    CPackage& library = host_.Library();
    const _FontInfo shown = list_.RecordFromRow(row);
    _FontInfo font;
    if (!library.FindFont(shown, font)) font = shown;
    switch (ReloadFont(library, host_.Registration(), font, IsActive(font))) {
    case FontReloadResult::CopyNotRemoved:
        Notice(L"+ 폰트 삭제 실패", skin::kNoticeFailure);
        return;
    case FontReloadResult::NotRegistered:
        Notice(L"+ 폰트 활성화 실패", skin::kNoticeFailure);
        return;
    case FontReloadResult::Reloaded:
        host_.Registration().FontTable().BroadcastChange();
        Notice(L"+ 폰트 새로고침 성공", skin::kNoticeSuccess);
        return;
    }
}

// ---------------------------------------------------------------- search

void FontBrowser::Search(const std::wstring& text) {
    CPackage& library = host_.Library();
    list_.ShowSearchRows(
        SearchLibrary(library.m_mPackageFont, library.m_piece.m_mPieceFontActive, text, TheAppState().profile.activeType));
    lastSearch_ = text;
    searchShown_ = true;
    ShowStatus();
}

void FontBrowser::OnSearchEnter() {
    const std::wstring text = search_.SearchText();
    Hold([this, text] { Search(text); });
}

void FontBrowser::OnSizeEnter() { preview_.ApplyTypedSize(); }

// ---------------------------------------------------------------- commands and the page

bool FontBrowser::OnCommand(UINT id, UINT code) {
    if (code != BN_CLICKED) return false;
    switch (static_cast<int>(id)) {
    case ids::kSwitchAll: {
        switchAllOn_ = !switchAllOn_;
        ShowSwitchAllState();
        const bool on = switchAllOn_;
        Hold([this, on] { SwitchAll(on); });
        return true;
    }
    case ids::kSearchButton:
        OnSearchEnter();
        return true;
    case ids::kTextColour:
        preview_.ChooseTextColour();
        return true;
    case ids::kBackColour:
        preview_.ChooseBackColour();
        return true;
    case ids::kListLayout:
        detailedList_ = !detailedList_;
        list_.SetDetailedLayout(detailedList_);
        SetButtonPicture(ids::kListLayout, detailedList_);
        return true;
    case ids::kSizeDown:
        preview_.StepSize(-1);
        return true;
    case ids::kSizeUp:
        preview_.StepSize(1);
        return true;
    case ids::kSwitchAllRowsOn:
    case ids::kSwitchAllRowsOff:
        OnListCommand(static_cast<int>(id));
        return true;
    default:
        return false;
    }
}

void FontBrowser::SetButtonPicture(int id, bool alternate) {
    auto* button = dynamic_cast<CGdipButton*>(winkit::Control::FromWindow(::GetDlgItem(host_.Window(), id)));
    if (button != nullptr) button->SetImage(alternate ? CGdipButton::kAlternate : CGdipButton::kStandard);
}

void FontBrowser::ShowSwitchAllState() { SetButtonPicture(ids::kSwitchAll, switchAllOn_); }

void FontBrowser::OnFontPageShown() {
    ShowSwitchAllState();
    SetButtonPicture(ids::kListLayout, detailedList_);
    if (HTREEITEM item = tree_.Selection()) tree_.Expand(item);
    ::SetFocus(tree_.Window());
}

void FontBrowser::FillFontList() {
    Hold([this] {
        HTREEITEM item = tree_.Selection() != nullptr ? tree_.Selection() : tree_.Root();
        if (item == nullptr) return;
        FillFromTreeItem(item);
        TreeView_EnsureVisible(tree_.Window(), item);
        SortList();
    });
}

void FontBrowser::OnActiveTypeChanged() {
    Hold([this] {
        HTREEITEM item = tree_.Selection();
        if (item == nullptr) return;
        tree_.Select(item);
        FillFromTreeItem(item);
        SortList();
    });
}

bool FontBrowser::WantsHandCursor(POINT) const { return false; }

void FontBrowser::OnClosing() {
    closing_ = true;
    held_.clear();
    pass_.CancelAndWait();
    if (!interfaceFontFile_.empty()) {
        host_.Registration().FontTable().Remove(interfaceFontFile_);
        interfaceFontFile_.clear();
    }
}

// ---------------------------------------------------------------- what the page says

std::wstring FontBrowser::LastActiveLoadedFace() const {
    if (pass_.Running()) return {};  // the worker appends to the table
    const auto& table = host_.Library().LoadedFontTable;
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if ((*row)[kLoadedActive] == kActiveOn) return (*row)[kLoadedFace];
    }
    return {};
}

void FontBrowser::ShowStatus() {
    std::wstring text;
    if (pass_.Running()) {
        text = L"폰트를 활성화하는 중입니다 (" + std::to_wstring(passPosition_) + L" / " + std::to_wstring(passTotal_) +
               L")";
        if (!held_.empty()) text += L" · 끝나면 기다리는 작업 " + std::to_wstring(held_.size()) + L"개를 이어서 합니다";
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
