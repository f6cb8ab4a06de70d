/*
 * Puts together a main window that looks real but has no commands behind its buttons. Open loads
 * the pictures, creates the window and its font, then adds the buttons common to every page and
 * those of the chosen page; the font page also gets a filled tree, list and edit fields. Positions
 * come from the skin layout and are relative to the client area, so pictures and controls line up.
 * The pictures are drawn when the background is erased, and the child controls paint themselves on
 * top.
 */
#include "tools/skin-demo/MainWindowMock.h"

#include <commctrl.h>

#include "Glyphard/skin/InterfaceFont.h"
#include "SkinLayout.h"
#include "Glyphard/res/resource.h"

namespace glyphard::demo {
namespace {

namespace L = skin_layout;

// Turns a size into edges: a box at 10, 20 that is 100 by 30 becomes 10, 20, 110, 50.
RECT ToRect(const L::Box& box) { return RECT{box.x, box.y, box.x + box.width, box.y + box.height}; }

}  // namespace

// page indexes kPages unchecked and must be 0 to 3. Returns false when the window cannot be
// created; the pictures are loaded by then, but no control exists.
bool MainWindowMock::Open(int x, int y, int page) {
    page_ = page;
    background_.Load(IDP_MAIN_BACKGROUND);
    static constexpr UINT kPages[] = {IDP_PAGE_HOME, IDP_PAGE_FONTS, IDP_PAGE_PACKAGES, IDP_PAGE_FAQ};
    pagePicture_.Load(kPages[page]);
    pagePicture_.Position(L::kPage.x, L::kPage.y);
    badge_.Load(IDP_NEW_VERSION_BADGE);
    badge_.Position(L::kNewBadge.x, L::kNewBadge.y);

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    winkit::WindowClassArgs windowClass;
    windowClass.name = L"GlyphardSkinDemoMain";
    RegisterClass(instance, windowClass);
    winkit::CreateArgs args;
    // A plain popup has no frame or caption, so the client area is the whole window and layout
    // coordinates apply as they are. WS_CLIPCHILDREN keeps the background from being painted over
    // the controls.
    args.style = WS_POPUP | WS_CLIPCHILDREN;
    args.bounds = RECT{x, y, x + L::kMainSizeWidth, y + L::kMainSizeHeight};
    args.title = L"Glyphard";
    // The rounded region set next is one pixel larger each way because its right and bottom edges
    // are exclusive. Once set, it belongs to the system and must not be deleted here.
    if (!Create(instance, windowClass.name, args)) return false;
    ::SetWindowRgn(Handle(), ::CreateRoundRectRgn(0, 0, L::kMainSizeWidth + 1, L::kMainSizeHeight + 1, 10, 10), TRUE);

    // Must exist before BuildFontPage, which gives this font to every control it creates through
    // its helper.
    font_.reset(::CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGEUL_CHARSET, OUT_TT_PRECIS,
                              CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_MODERN, skin::kInterfaceFace));

    // Each tab has three consecutive picture ids: normal, hover, selected. Tab 2 uses IDP_TAB0 +
    // 6, + 7 and + 8; when it is the open page, + 8 takes the place of the normal picture.
    // Renumbering these resources breaks the sum.
    for (int tab = 0; tab < 4; ++tab) {
        const UINT normal = IDP_TAB0 + tab * 3;
        AddButton(1111 + tab, ToRect(L::kTabs[tab]), tab == page ? normal + 2 : normal, normal + 1);
    }
    AddButton(1060, ToRect(L::kSignIn), IDP_SIGNIN, IDP_SIGNIN_HOVER);
    AddButton(1105, ToRect(L::kAbout), IDP_HEADER_ABOUT, IDP_HEADER_ABOUT_HOVER);
    AddButton(1106, ToRect(L::kTutorial), IDP_HEADER_TUTORIAL, IDP_HEADER_TUTORIAL_HOVER);
    AddButton(1107, ToRect(L::kSettings), IDP_HEADER_SETTINGS, IDP_HEADER_SETTINGS_HOVER);
    AddButton(1108, ToRect(L::kMinimise), IDP_HEADER_MINIMISE, IDP_HEADER_MINIMISE_HOVER);
    AddButton(1109, ToRect(L::kClose), IDP_HEADER_CLOSE, IDP_HEADER_CLOSE_HOVER);
    AddButton(1115, ToRect(L::kMakerSite), IDP_MAKER_SITE, IDP_MAKER_SITE_HOVER);
    AddButton(1100, ToRect(L::kCompanion), IDP_COMPANION, IDP_COMPANION_HOVER);
    AddButton(1103, ToRect(L::kCompanionPage), IDP_COMPANION_PAGE, IDP_COMPANION_PAGE_HOVER);
    if (page == 1) {
        BuildFontPage();
    } else if (page == 2) {
        AddButton(1070, ToRect(L::kRemovePackage), IDP_REMOVE_PACKAGE, IDP_REMOVE_PACKAGE_HOVER);
    } else {
        // Pages 0 and 3 share these links. Their pictures come in steps of two, so link 3 uses
        // IDP_SITE_LINK0 + 6.
        for (int link = 0; link < 4; ++link) {
            AddButton(1120 + link, ToRect(L::kSiteLinks[link]), IDP_SITE_LINK0 + link * 2,
                      IDP_SITE_LINK0_HOVER + link * 2);
        }
    }
    ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(Handle());
    return true;
}

// Creates an ordinary push button and attaches a CGdipButton holding its pictures. For a child
// window the menu argument carries the control id. The returned reference outlives later calls,
// since buttons_ stores pointers and growing moves only those.
CGdipButton& MainWindowMock::AddButton(int id, const RECT& place, UINT normal, UINT hover, UINT alternate) {
    HWND window = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, place.left, place.top,
                                    place.right - place.left, place.bottom - place.top, Handle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                                    nullptr);
    auto button = std::make_unique<CGdipButton>();
    button->LoadImages(normal, hover, alternate);
    button->Attach(window);
    buttons_.push_back(std::move(button));
    return *buttons_.back();
}

void MainWindowMock::BuildFontPage() {
    CGdipButton& all = AddButton(1110, ToRect(L::kAllFonts), IDP_ALL_FONTS, IDP_ALL_FONTS_HOVER, IDP_ALL_FONTS_ON);
    all.EnableToggle(true);
    AddButton(1116, ToRect(L::kSearchButton), IDP_SEARCH, IDP_SEARCH_HOVER);
    AddButton(1127, ToRect(L::kListLayout), IDP_LIST_LAYOUT, IDP_LIST_LAYOUT_HOVER, IDP_LIST_LAYOUT_ALT);
    AddButton(1129, ToRect(L::kSizeMinus), IDP_SIZE_MINUS, IDP_SIZE_MINUS_HOVER);
    AddButton(1130, ToRect(L::kSizePlus), IDP_SIZE_PLUS, IDP_SIZE_PLUS_HOVER);
    AddButton(1118, ToRect(L::kTextColour), IDP_TEXT_COLOUR, IDP_TEXT_COLOUR_HOVER);
    AddButton(1119, ToRect(L::kBackColour), IDP_BACK_COLOUR, IDP_BACK_COLOUR_HOVER);

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // Creates a control in the page's font. The box is relative to the main window's client area,
    // and font_ still owns the font.
    auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD style, const L::Box& box, int id) {
        HWND window = ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, box.x, box.y, box.width,
                                        box.height, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                        instance, nullptr);
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
        return window;
    };
    // One pixel smaller on every side, so the box's edge in the page picture stays visible: a box
    // 200 wide leaves 198 for the tree. The list below does the same.
    const L::Box tree{L::kTree.x + 1, L::kTree.y + 1, L::kTree.width - 2, L::kTree.height - 2};
    tree_.Attach(child(WC_TREEVIEWW, L"", TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, tree, 1031));
    tree_.SetItemHeight(22);
    HTREEITEM packages = tree_.Insert(TVI_ROOT, L"패키지 폰트");
    tree_.Insert(packages, L"한바라 본문 세트");
    HTREEITEM group = tree_.Insert(TVI_ROOT, L"내 폰트");
    HTREEITEM selected = tree_.Insert(group, L"한바라 고딕 패밀리");
    tree_.Insert(group, L"한바라 명조 패밀리");
    tree_.Insert(group, L"손글씨 모음");
    // Expanded only after the children are in, because an item without children has nothing to
    // expand.
    tree_.Expand(packages);
    tree_.Expand(group);
    tree_.Select(selected);

    const L::Box list{L::kFontList.x + 1, L::kFontList.y + 1, L::kFontList.width - 2, L::kFontList.height - 2};
    list_.Attach(child(WC_LISTVIEWW, L"", LVS_REPORT | LVS_SHOWSELALWAYS, list, 1002));
    list_.SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    states_ = ImageList_Create(16, 20, ILC_COLOR32, 3, 0);
    // The order matters: state images count from 1, so unchecked is 1, checked 2 and partly 3.
    for (UINT id : {IDB_LIST_UNCHECKED, IDB_LIST_CHECKED, IDB_LIST_PARTLY}) {
        HBITMAP bitmap = static_cast<HBITMAP>(
            ::LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        // The image list keeps its own copy, which is why the bitmap can be deleted right away.
        ImageList_Add(states_, bitmap, nullptr);
        ::DeleteObject(bitmap);
    }
    // Comes after LVS_EX_CHECKBOXES, because that style brings its own check box pictures, which
    // these replace.
    list_.SetImageList(states_, LVSIL_STATE);
    list_.InsertColumn(0, L"", 35);
    list_.InsertColumn(1, L"Font Name", 480);
    const wchar_t* names[] = {L"한바라고딕 Light", L"한바라고딕 Regular", L"한바라고딕 Bold", L"한바라고딕 ExtraBold",
                              L"한바라명조 Regular", L"한바라명조 Bold", L"손글씨 봄날", L"손글씨 여름밤"};
    // Column 0 stays empty and holds just the check box; the name goes into column 1. Rows 2 and 5
    // are unchecked and the other six checked, so both pictures show.
    for (int row = 0; row < 8; ++row) {
        list_.InsertItem(row, L"");
        list_.SetItemText(row, 1, names[row]);
        list_.SetChecked(row, row % 3 != 2);
    }
    const L::Box preview = L::kPreviewEdit;
    HWND edit = child(L"EDIT", L"다람쥐 헌 쳇바퀴에 타고파 The quick brown fox", ES_MULTILINE, preview, 1023);
    (void)edit;
    HWND size = child(L"EDIT", L"15", ES_CENTER | ES_NUMBER, L::kSizeEdit, 1076);
    (void)size;
    child(L"STATIC", L"pt", SS_LEFT, L::kSizeUnit, 1068);
    child(L"EDIT", L"폰트검색", ES_AUTOHSCROLL, L::kSearchEdit, 1025);
}

// Composes the pictures in memory and copies them to the window in one go, so no half-drawn state
// flickers on the screen. The badge is drawn last and lies over the page.
void MainWindowMock::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    Gdiplus::Bitmap canvas(client.right, client.bottom, PixelFormat32bppARGB);
    {
        // This Graphics ends with the block, so its drawing is complete before the canvas is
        // copied.
        Gdiplus::Graphics graphics(&canvas);
        background_.Draw(graphics);
        pagePicture_.Draw(graphics);
        badge_.Draw(graphics);
    }
    Gdiplus::Graphics screen(dc);
    screen.DrawImage(&canvas, 0, 0);
}

LRESULT MainWindowMock::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // TRUE tells Windows that the background is done, so the class brush is not used.
        Paint(reinterpret_cast<HDC>(wParam));
        return TRUE;
    // Draws nothing itself: beginning the paint sends the erase message when one is due, and marks
    // the area as painted. Without it WM_PAINT would keep coming.
    case WM_PAINT: {
        winkit::PaintDc paint(Handle());
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // A stock brush, which nobody has to delete.
        return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
    // Passes a press on the bare skin on as a press on a title bar, so the window can be dragged
    // although it has none. Presses on the buttons go to those controls and do not arrive here.
    case WM_LBUTTONDOWN:
        ::SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return 0;
    case WM_DESTROY:
        if (states_ != nullptr) ImageList_Destroy(states_);
        states_ = nullptr;
        return 0;
    default:
        return winkit::Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace glyphard::demo
