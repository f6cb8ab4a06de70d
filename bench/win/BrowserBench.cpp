// The font browser under Wine, each against an anchor in the same run, fastest of interleaved
// repetitions:
//   list_fill, list_fill_100k        one package of 5,000 (100,000) fonts into the font list,
//                                    against inserting the same rows with the same column texts
//                                    into a bare list view;
//   search, search_100k              a two-letter search over a library of 50,000 (100,000) fonts
//                                    with the list filled, against the same bare insert of the
//                                    rows found;
//   startup_pass, startup_pass_20k   the start-up pass over 2,000 (20,000) active fonts whose
//                                    hidden registered copies exist, from starting the worker to
//                                    its end reaching the main thread, against a bare
//                                    AddFontResourceW loop over the same kind of files;
//   pass_message (LATENCY)           the longest a window of the main thread took to answer a
//                                    sent WM_NULL during the 20,000-font passes.
// Usage: browser_bench [--quick] FONT.ttf WORK-FOLDER [NAME]. Prints each "RATIO <name> <ours/anchor>"
// and LATENCY line as it is measured, and all of them again at the end. --quick: a tenth of the sizes (a fifth for the pass), one or two rounds each.
// NAME: only the measurements whose names begin with it.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Glyphard/activation/FontLoadThread.h"
#include "bench/win/BenchLibrary.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/activation/FontTable.h"
#include "Glyphard/browser/FontListCtrl.h"
#include "Glyphard/browser/ListFill.h"
#include "Glyphard/browser/ImageLists.h"
#include "Glyphard/res/resource.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/LibraryFolderSetup.h"
#include "Glyphard/browser/model/FontSearch.h"
#include "Glyphard/browser/model/TextCase.h"
#include "winkit/MessagePump.h"
#include "bench/win/BenchLines.h"
#include "bench/win/QuickFlag.h"

using glyphard::library::CPackage;
using glyphard::library::FontMap;
using glyphard::library::IsActive;
using glyphard::library::MakeFontKey;
using glyphard::library::PackageNode;
using glyphard::library::_FontInfo;
using glyphard::library::kActiveOff;
using glyphard::library::kActiveOn;
using glyphard::library::kLocalPackageGroup;

using glyphard::activation::FontRegistrationEngine;
using glyphard::activation::LoadFontPass;
using glyphard::activation::PassOutcome;
using glyphard::activation::SystemFontTable;

using common::JoinPath;

namespace {

// One measurement: its name in the output, its size and its rounds of ours and the anchor each
// (full, quick). Every round of a pass leaves its fonts in the system's font table, which slows
// the next: the 20,000-font pass has one round each.
struct Size {
    const char* name;
    int fonts;
    int rounds;
    int quickFonts;
    int quickRounds;
};

constexpr Size kListFill[] = {{"list_fill", 5000, 10, 500, 2}, {"list_fill_100k", 100000, 3, 10000, 1}};
constexpr Size kSearch[] = {{"search", 50000, 8, 5000, 2}, {"search_100k", 100000, 4, 10000, 1}};
constexpr Size kPass[] = {{"startup_pass", 2000, 5, 200, 1}, {"startup_pass_20k", 20000, 1, 4000, 1}};

double Milliseconds(const std::function<void()>& work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// A visible window holding one report list with the font list's nine columns.
struct ListWindow {
    ListWindow(int x) {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, x, 0, 560, 300, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS |
                               LVS_SHAREIMAGELISTS, 0, 0,
                               560, 300, window, reinterpret_cast<HMENU>(1002), GetModuleHandleW(nullptr), nullptr);
    }
    ~ListWindow() { DestroyWindow(window); }
    void AddColumns() {
        ListView_SetExtendedListViewStyle(list, LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP | LVS_EX_ONECLICKACTIVATE |
                                                    LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        checks = glyphard::LoadImageList(16, 20, {IDB_LIST_UNCHECKED, IDB_LIST_CHECKED, IDB_LIST_PARTLY});
        ListView_SetImageList(list, checks.get(), LVSIL_STATE);
        for (int column = 0; column < glyphard::kColumnCount; ++column) {
            LVCOLUMNW c{};
            c.mask = LVCF_WIDTH | LVCF_SUBITEM;
            c.cx = column == 1 ? 400 : (column == 0 ? 35 : 0);
            c.iSubItem = column;
            SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
        }
    }
    HWND window;
    HWND list;
    glyphard::ImageListHandle checks;
};

// What a plain program would do: one insert with the row's check box and the eight column texts
// per row, with the list's repainting held off until the rows are in (the usual way to fill a
// list). The bare list looks like the font list (the same extended styles and check-box
// pictures) but has no code of ours around it: no subclass, no drawing, no bookkeeping.
void BareInsert(HWND list, const std::vector<const _FontInfo*>& rows) {
    ListView_DeleteAllItems(list);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    int index = 0;
    for (const _FontInfo* font : rows) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_STATE;
        item.iItem = index;
        item.pszText = const_cast<wchar_t*>(L"");
        item.state = INDEXTOSTATEIMAGEMASK(IsActive(*font) ? 2 : 1);
        item.stateMask = LVIS_STATEIMAGEMASK;
        const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        const std::wstring kind = UpperCaseText(font->KIND);
        const std::wstring* texts[] = {&font->FONTNAME, &kind, &font->PACKAGENAME, &font->COMPANY,
                                       &font->VERSION, &font->FILENAME, &font->FILESIZE, &font->GroupName};
        for (int column = 1; column <= 8; ++column) {
            ListView_SetItemText(list, row, column, const_cast<wchar_t*>(texts[column - 1]->c_str()));
        }
        ++index;
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

_FontInfo MakeFont(const std::wstring& group, const std::wstring& package, int n, bool active) {
    _FontInfo font;
    font.GroupName = group;
    font.IsLocalPackage = group == kLocalPackageGroup;
    font.PACKAGENAME = package;
    font.COMPANY = L"Hanvara";
    font.FILENAME = L"font" + std::to_wstring(n) + (n % 3 == 0 ? L".otf" : L".ttf");
    // One face in ten is a Gothic, which a two-letter search for "go" finds.
    font.FONTNAME = L"Face " + std::to_wstring(n) + (n % 10 == 0 ? L" Gothic" : L" Serif");
    font.KIND = n % 3 == 0 ? L"OTF" : L"TTF";
    font.VERSION = L"1.0";
    font.FILESIZE = std::to_wstring(1000 + n);
    font.ACTIVE = active ? kActiveOn : kActiveOff;
    return font;
}

struct Ratio {
    const char* name;
    double ours = 1e300;
    double anchor = 1e300;
};

void Report(const Ratio& ratio, const char* what) {
    std::printf("%s/ours    %.1f ms %s\n", ratio.name, ratio.ours, what);
    std::printf("%s/anchor  %.1f ms\n", ratio.name, ratio.anchor);
}

struct Bench {
    CPackage& library;
    FontRegistrationEngine& registration;
    std::wstring fontFile;
    std::wstring work;
    SystemFontTable& table;
    NoFetcher& fetcher;
    bool quick;
    int Fonts(const Size& size) const { return quick ? size.quickFonts : size.fonts; }
    int Rounds(const Size& size) const { return quick ? size.quickRounds : size.rounds; }
};

// A package of that many faces, every third active in the library.
bool MeasureListFill(Bench& bench, const Size& size, Ratio& fill) {
    CPackage& library = bench.library;
    const int fonts = bench.Fonts(size);
    library.m_mListFont.clear();
    library.m_mPackageFont.clear();
    PackageNode package;
    for (int n = 0; n < fonts; ++n) {
        package.fonts.push_back(MakeFont(kLocalPackageGroup, L"Bench", n, false));
        library.PutFont(MakeFont(kLocalPackageGroup, L"Bench", n, n % 3 == 0));
    }
    std::vector<const _FontInfo*> rows;
    for (const _FontInfo& font : package.fonts) {
        rows.push_back(&library.m_mPackageFont.at(MakeFontKey(font)));  // with the library's flags
    }
    ListWindow oursWindow(0), anchorWindow(600);
    glyphard::CFontListCtrl list;
    list.Attach(oursWindow.list);
    glyphard::FontSwitcher switcher(library, bench.registration);
    anchorWindow.AddColumns();
    for (int round = 0; round < bench.Rounds(size); ++round) {
        const bool oursFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == oursFirst) {
                const double ms = Milliseconds([&] {
                    list.Clear();
                    library.m_mListFont.clear();
                    list.BeginFill();
                    glyphard::FillFromPackage(list, switcher, library, package, nullptr, false,
                                              [] { return !winkit::PumpWaitingMessages(); });
                    list.EndFill();
                });
                fill.ours = std::min(fill.ours, ms);
                if (list.Count() != fonts) return false;
            } else {
                fill.anchor = std::min(fill.anchor, Milliseconds([&] { BareInsert(anchorWindow.list, rows); }));
            }
            winkit::PumpWaitingMessages();  // paints between repetitions, outside the timing
        }
    }
    list.Clear();
    library.m_mListFont.clear();
    char what[64];
    std::snprintf(what, sizeof what, "(%d faces)", fonts);
    Report(fill, what);
    return true;
}

// Half package fonts and half catalogue fonts.
bool MeasureSearch(Bench& bench, const Size& size, Ratio& search) {
    const int fonts = bench.Fonts(size);
    FontMap packages, catalogue;
    for (int n = 0; n < fonts; ++n) {
        const bool local = n % 2 == 0;
        const _FontInfo font = MakeFont(local ? std::wstring(kLocalPackageGroup) : L"Group " + std::to_wstring(n % 20),
                                        L"Package " + std::to_wstring(n % 500), n, n % 7 == 0);
        (local ? packages : catalogue).insert_or_assign(MakeFontKey(font), font);
    }
    const std::vector<SearchRow> found = SearchLibrary(packages, catalogue, L"go", false);
    std::vector<const _FontInfo*> rows;
    for (const SearchRow& row : found) rows.push_back(row.shown);
    ListWindow oursWindow(0), anchorWindow(600);
    glyphard::CFontListCtrl list;
    list.Attach(oursWindow.list);
    anchorWindow.AddColumns();
    for (int round = 0; round < bench.Rounds(size); ++round) {
        const bool oursFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == oursFirst) {
                const double ms = Milliseconds([&] {
                    list.ShowSearchRows(SearchLibrary(packages, catalogue, L"go", false));
                });
                search.ours = std::min(search.ours, ms);
                if (list.Count() != static_cast<int>(rows.size())) return false;
            } else {
                search.anchor = std::min(search.anchor, Milliseconds([&] { BareInsert(anchorWindow.list, rows); }));
            }
            winkit::PumpWaitingMessages();
        }
    }
    list.Clear();
    char what[64];
    std::snprintf(what, sizeof what, "(%zu rows of %d fonts)", rows.size(), fonts);
    Report(search, what);
    return true;
}

// Sends WM_NULL to a window of the main thread from a thread of its own, as a user's input
// would arrive, and keeps the slowest answer.
class AnswerWatch {
public:
    explicit AnswerWatch(HWND window) : window_(window), thread_([this] { Watch(); }) {}
    ~AnswerWatch() {
        stop_ = true;
        thread_.join();
    }
    double Longest() const { return longestUs_.load() / 1000.0; }

private:
    void Watch() {
        while (!stop_) {
            const double ms = Milliseconds([&] {
                DWORD_PTR result = 0;
                SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
            });
            // Microseconds in 32 bits: lock-free on every target.
            const auto us = static_cast<unsigned>(ms * 1000.0);
            if (us > longestUs_.load()) longestUs_.store(us);
            Sleep(5);
        }
    }
    HWND window_;
    std::atomic<bool> stop_{false};
    std::atomic<unsigned> longestUs_{0};
    std::thread thread_;
};

// Active fonts with their hidden registered copies in place; `longestAnswer` the slowest answer
// of the main thread during our passes. Each round has a library folder of its own: under Wine
// every name that does not exist yet costs a read of the whole folder, so making each round's
// files beside the earlier rounds' would cost the set-up the square of all files made.
bool MeasurePass(Bench& bench, const Size& size, Ratio& pass, double& longestAnswer) {
    const int fonts = bench.Fonts(size);
    ListWindow window(0);
    for (int round = 0; round < bench.Rounds(size) * 2; ++round) {
        const bool oursTurn = (round % 2 == 0) == (round / 2 % 2 == 0);
        const std::wstring root = JoinPath(bench.work, L"pass-" + std::to_wstring(fonts) + L"-" + std::to_wstring(round));
        CreateDirectoryW(root.c_str(), nullptr);
        BenchFolders system(root);
        CPackage library;
        library.InitFolders(system);
        FontRegistrationEngine registration(library, bench.table, bench.fetcher);
        auto package = std::make_shared<PackageNode>();
        std::vector<std::wstring> paths;
        for (int n = 0; n < fonts; ++n) {
            _FontInfo font = MakeFont(kLocalPackageGroup, L"Pass", n, true);
            font.FILENAME = L"p" + std::to_wstring(fonts) + L"-" + std::to_wstring(round) + L"-" + std::to_wstring(n) + L".ttf";
            const std::wstring path = JoinPath(library.Folders().packageBase, font.FILENAME);
            if (!CreateHardLinkW(path.c_str(), bench.fontFile.c_str(), nullptr) &&
                !CopyFileW(bench.fontFile.c_str(), path.c_str(), FALSE)) {
                std::fwprintf(stderr, L"browser_bench: cannot create %ls\n", path.c_str());
                return false;
            }
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);  // as a previous run left it
            package->fonts.push_back(font);
            paths.push_back(path);
        }
        if (oursTurn) {
            LoadFontPass loader(library, registration);
            bool finished = false;
            loader.SetHandlers([](int, const std::wstring&) {}, [&](const PassOutcome&) { finished = true; });
            AnswerWatch watch(window.window);
            const double ms = Milliseconds([&] {
                if (!loader.Start({package})) return;
                winkit::PumpUntil([&] { return finished; }, 600000);
            });
            pass.ours = std::min(pass.ours, ms);
            longestAnswer = std::max(longestAnswer, watch.Longest());
            if (!finished || library.m_mRegisteredFont.size() < static_cast<std::size_t>(fonts)) return false;
        } else {
            int added = 0;
            pass.anchor = std::min(pass.anchor, Milliseconds([&] {
                for (const std::wstring& path : paths) added += AddFontResourceW(path.c_str()) != 0 ? 1 : 0;
            }));
            if (added != fonts) return false;
        }
        std::printf("%s round %d (%ls): %d fonts\n", size.name, round, oursTurn ? L"ours" : L"anchor", fonts);
    }
    char what[64];
    std::snprintf(what, sizeof what, "(%d fonts)", fonts);
    Report(pass, what);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool quick = TakeQuickFlag(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fwprintf(stderr, L"usage: browser_bench [--quick] FONT.ttf WORK-FOLDER [NAME]\n");
        return 2;
    }
    const std::wstring only = argc == 4 ? argv[3] : L"";
    auto chosen = [&only](const Size& size) {
        const std::wstring name(size.name, size.name + std::strlen(size.name));
        return name.rfind(only, 0) == 0;
    };
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::wstring work = argv[2];
    CreateDirectoryW(work.c_str(), nullptr);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    BenchFolders system(work);
    CPackage library;
    library.InitFolders(system);
    SystemFontTable table;
    NoFetcher fetcher;
    FontRegistrationEngine registration(library, table, fetcher);
    Bench bench{library, registration, argv[1], work, table, fetcher, quick};

    // Each line is printed as soon as it is measured; a failed measurement names itself and ends
    // the run with what was measured before it.
    BenchLines lines;
    auto failed = [&lines](const Size& size) {
        std::fprintf(stderr, "browser_bench: %s did not complete\n", size.name);
        lines.PrintSummary();
        return 1;
    };
    for (const Size& size : kListFill) {
        if (!chosen(size)) continue;
        Ratio ratio{size.name};
        if (!MeasureListFill(bench, size, ratio)) return failed(size);
        lines.Add("RATIO %s %.3f", ratio.name, ratio.ours / ratio.anchor);
    }
    for (const Size& size : kSearch) {
        if (!chosen(size)) continue;
        Ratio ratio{size.name};
        if (!MeasureSearch(bench, size, ratio)) return failed(size);
        lines.Add("RATIO %s %.3f", ratio.name, ratio.ours / ratio.anchor);
    }
    for (const Size& size : kPass) {
        if (!chosen(size)) continue;
        Ratio ratio{size.name};
        double longest = 0;
        if (!MeasurePass(bench, size, ratio, longest)) return failed(size);
        lines.Add("RATIO %s %.3f", ratio.name, ratio.ours / ratio.anchor);
        if (&size == &kPass[1]) lines.Add("LATENCY pass_message %.0f", longest);
    }
    lines.PrintSummary();
    return 0;
}
