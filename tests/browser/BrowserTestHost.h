#pragma once
// A host for the font browser under test: a dialog with the font page's controls, and the main
// window's side of the seam over a library in a scratch folder, a font table that records its
// calls (or makes them too) and a recording progress window.

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "tests/activation/ActivationTestSupport.h"
#include "Glyphard/process/AppState.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/QuietMainWindowHost.h"
#include "Glyphard/browser/FontBrowser.h"
#include "common/codec/StoredDocument.h"
#include "Glyphard/skin/TransparentWnd.h"
#include "winkit/Dialog.h"
#include "winkit/MessagePump.h"
#include "common/xml/XmlNode.h"

namespace browser_test {

inline constexpr int kHostTemplate = 9200;

template <typename Done>
bool WaitFor(Done done, DWORD timeoutMs = 10000) {
    return winkit::PumpUntil(done, timeoutMs);
}

// A font table that can stop the pass at a given font until the test lets it go on, so that a
// test acts while a pass runs without depending on how fast the machine is.
class GatedFontTable : public RecordingFontTable {
public:
    GatedFontTable() : gate_(::CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}
    ~GatedFontTable() override {
        Release();
        ::CloseHandle(gate_);
    }
    int Add(const std::wstring& path) override {
        if (added.fetch_add(1) + 1 == stopAt) ::WaitForSingleObject(gate_, 60000);
        return RecordingFontTable::Add(path);
    }
    // The addition number `count` waits until Release.
    void StopAt(int count) {
        stopAt = count;
        ::ResetEvent(gate_);
    }
    void Release() { ::SetEvent(gate_); }

    std::atomic<int> added{0};
    std::atomic<int> stopAt{-1};

private:
    HANDLE gate_;
};

class HostDialog : public winkit::Dialog {
public:
    glyphard::IFontBrowserPart* browser = nullptr;

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_COMMAND && browser != nullptr) {
            return browser->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        }
        return message == WM_INITDIALOG ? TRUE : FALSE;
    }
};

class FakeHost : public QuietMainWindowHost {
public:
    FakeHost() {
        ScratchFolderSystem system(root.Path());
        library.InitFolders(system);
    }

    HWND Window() const override { return window; }
    glyphard::library::CPackage& Library() override { return library; }
    glyphard::activation::FontRegistrationEngine& Registration() override { return engine; }
    glyphard::activation::IProgressView& Progress() override { return progress; }
    int CurrentTab() const override { return tab; }
    bool IsClosing() const override { return closing; }
    void StartTimer(UINT_PTR id, UINT) override { timers.push_back(id); }
    void ScheduleLibrarySave() override { ++saves; }
    void RequestLibraryReload() override { ++reloads; }

    ScratchFolder root;
    HWND window = nullptr;
    glyphard::library::CPackage library;
    GatedFontTable table;
    ControlledFetcher fetcher;
    glyphard::activation::FontRegistrationEngine engine{library, table, fetcher};
    RecordingProgress progress;
    int tab = 0;  // the window starts on its home page
    bool closing = false;
    int saves = 0;
    int reloads = 0;
    std::vector<UINT_PTR> timers;
};

// The dialog, the host and the browser attached to it.
class BrowserHarness {
public:
    BrowserHarness() {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
        dialog.CreateModeless(::GetModuleHandleW(nullptr), kHostTemplate);
        host.window = dialog.Window();
        ::SetWindowPos(host.window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        glyphard::SetNoticeOwner(host.window);
        glyphard::TheAppState().settings.sortAscending = true;
        browser = std::make_unique<glyphard::FontBrowser>(host);
        browser->Attach();
        browser->AttachInterfaceFont();
        dialog.browser = browser.get();
    }
    ~BrowserHarness() {
        dialog.browser = nullptr;
        browser.reset();
        ::DestroyWindow(dialog.Window());
    }

    // Stored files for the fonts (the registered copies are made from them).
    std::wstring StoredPath(bool packageFont, const std::wstring& fileName) {
        const glyphard::library::LibraryFolders& folders = library().Folders();
        return common::JoinPath(packageFont ? folders.packageStore : folders.catalogueStore, glyphard::library::StoredFileAlternativeName(fileName));
    }
    void StoreFont(bool packageFont, const std::wstring& fileName, const std::string& bytes = "font bytes") {
        ASSERT_TRUE(common::WriteFileAtomic(StoredPath(packageFont, fileName), bytes)) << "cannot write a stored font file";
    }

    // Loads the documents as the main window does at a reload, and waits for the pass.
    void LoadLibrary(const std::wstring& packageDocument, const std::wstring& catalogue = L"") {
        ASSERT_TRUE(Settle());
        browser->ClearTree();  // the list points into the maps that are filled again below
        if (!packageDocument.empty()) {
            common::XmlNode root;
            common::XmlParseOptions options;
            ASSERT_NE(root.Load(packageDocument.c_str(), options), nullptr);
            ASSERT_TRUE(common::XML_Save(host.root.File(L"Package.dat"), root));
        }
        library().SetPackageFile(host.root.Path());
        const bool present = library().InitPackage();
        if (!catalogue.empty()) {
            common::XmlParseOptions options;
            library().m_piece.m_catalogueRoot.Close();
            ASSERT_NE(library().m_piece.m_catalogueRoot.Load(catalogue.c_str(), options), nullptr);
            library().m_piece.SetCataloguePath(host.root.Path(), L"tester");
            library().m_piece.FillFontMap();
        }
        StartReload(present);
        ASSERT_TRUE(Settle());
    }
    // The reload action as the main window queues it: its pass keeps the action until it ends.
    void StartReload(bool packagesPresent) {
        host.Actions().Enqueue(glyphard::library::LibraryAction::kReload, [this, packagesPresent](glyphard::library::LibraryActionQueue::Run& run) {
            browser->ClearTree();
            browser->LoadLibrary(packagesPresent ? ReadPackageBranch(library().m_packageRoot) : std::nullopt, run);
        });
    }

    glyphard::library::CPackage& library() { return host.library; }
    glyphard::CTreeCtrlEx& tree() { return browser->Tree(); }
    glyphard::CFontListCtrl& list() { return browser->List(); }

    HTREEITEM Item(const std::wstring& top, const std::wstring& package = L"") {
        for (HTREEITEM item : tree().Children(TVI_ROOT)) {
            if (tree().ItemText(item) != top) continue;
            if (package.empty()) return item;
            for (HTREEITEM child : tree().Children(item)) {
                if (tree().ItemText(child) == package) return child;
            }
        }
        return nullptr;
    }

    // A press and release of the left button at a point of the control, as the mouse gives them.
    void Click(HWND control, POINT at) {
        const LPARAM position = MAKELPARAM(at.x, at.y);
        ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, position);
        ::PostMessageW(control, WM_LBUTTONUP, 0, position);
        winkit::PumpWaitingMessages();  // the click is taken before anyone waits for its effect
    }
    void ClickTreeCheckBox(HTREEITEM item) {
        RECT label{};
        TreeView_GetItemRect(tree().Window(), item, &label, TRUE);
        // The state image stands just left of the label.
        Click(tree().Window(), POINT{label.left - 8, (label.top + label.bottom) / 2});
    }
    void ClickTreeLabel(HTREEITEM item) {
        RECT label{};
        TreeView_GetItemRect(tree().Window(), item, &label, TRUE);
        Click(tree().Window(), POINT{label.left + 4, (label.top + label.bottom) / 2});
    }
    void ClickRowCheckBox(int row) {
        RECT bounds{};
        ListView_GetItemRect(list().Window(), row, &bounds, LVIR_BOUNDS);
        Click(list().Window(), POINT{bounds.left + 10, (bounds.top + bounds.bottom) / 2});
    }

    // Runs the queued actions (and waits for a pass that they may have waited for).
    bool Settle(DWORD timeoutMs = 10000) {
        return WaitFor([&] { return host.ActionsIdle(); }, timeoutMs);
    }

    std::vector<std::wstring> Rows() {
        std::vector<std::wstring> faces;
        for (int row = 0; row < list().Count(); ++row) faces.push_back(list().ItemText(row, glyphard::kNameColumn));
        return faces;
    }
    bool Registered(const std::wstring& fileName) { return library().m_mRegisteredFont.count(fileName) != 0; }
    std::wstring Active(const std::wstring& group, const std::wstring& package, const std::wstring& file) {
        glyphard::library::_FontInfo font;
        font.GroupName = group;
        font.PACKAGENAME = package;
        font.FILENAME = file;
        return library().GetActive(font);
    }

    HostDialog dialog;
    FakeHost host;
    std::unique_ptr<glyphard::FontBrowser> browser;
};

}  // namespace browser_test
