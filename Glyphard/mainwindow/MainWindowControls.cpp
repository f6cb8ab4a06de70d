/*
 * Places the main window's controls from one table and manages the two sets of image buttons that
 * stand on them. Attach comes first: it stores the window the other methods work on and gives the
 * first page light buttons with a single picture. PrepareButtons decodes full buttons without
 * touching the window, and AdoptOne or ShowPage puts them in place through AttachButton. The
 * selected tab and the sign-in state are kept in members, so a button attached later still gets
 * the right picture. The interface font goes round the windows in slices.
 */
#include "Glyphard/mainwindow/MainWindowControls.h"

#include <algorithm>
#include <iterator>

#include "SkinLayout.h"
#include "Glyphard/res/resource.h"

namespace glyphard {
namespace {

namespace L = skin_layout;

// Pages a control shows on.
enum : unsigned {
    // The same bits as PageBit gives, so an entry of the table is tested against a page with one
    // AND.
    kOnHome = 1u << kHomePage,
    kOnFonts = 1u << kFontPage,
    kOnPackages = 1u << kPackagePage,
    kOnQuestions = 1u << kQuestionsPage,
    // Also compared as a whole value: an entry with exactly this mask counts as header or footer,
    // which ShowPage leaves alone and PrepareButtons selects by its own flag.
    kOnEveryPage = 0xFu,
};

// ShowPage hides all three kinds when their page goes, but shows a control itself only for
// kWithPage.
enum class Shown {
    kWithPage,   // shown and hidden with its page
    kByPages,    // hidden with its page; MainWindowPages decides when it shows (web pages)
    kByItsPart,  // hidden with its page; its part shows it (the removal progress bar)
};

// One row of the table. A zero `picture` means the control is not an image button, so
// PrepareButtons and Attach make no button for it and only its place and pages count.
struct ControlPlace {
    int id;
    L::Box box;
    unsigned pages;
    Shown shown = Shown::kWithPage;
    UINT picture = 0;  // image buttons: normal, hover and alternate pictures
    UINT hover = 0;
    UINT alternate = 0;
    const wchar_t* tip = nullptr;
};

// The status line stands in the footer, between the maker's mark and the companion buttons: the
// header has no room left beside the tabs.
constexpr L::Box kStatusLine{L::kMakerSite.x + L::kMakerSite.width + 16, L::kMakerSite.y + 4,
                             L::kCompanion.x - 16 - (L::kMakerSite.x + L::kMakerSite.width + 16), 16};

// Lists, trees and edits sit inside the frame the page picture draws around them.
constexpr L::Box Inside(L::Box box) { return {box.x + 1, box.y + 1, box.width - 2, box.height - 2}; }

// An id should occur once: PlaceOf returns the first match, and the button maps hold one button
// per id. Inside takes one pixel off each side, so a box at 10,20 of 100 by 50 becomes 11,21 of 98
// by 48.
const ControlPlace kControls[] = {
    // Header and footer.
    {IDC_TAB_HOME, L::kTabs[0], kOnEveryPage, Shown::kWithPage, IDP_TAB0, IDP_TAB0_HOVER, IDP_TAB0_SELECTED},
    {IDC_TAB_FONTS, L::kTabs[1], kOnEveryPage, Shown::kWithPage, IDP_TAB1, IDP_TAB1_HOVER, IDP_TAB1_SELECTED},
    {IDC_TAB_PACKAGES, L::kTabs[2], kOnEveryPage, Shown::kWithPage, IDP_TAB2, IDP_TAB2_HOVER, IDP_TAB2_SELECTED},
    {IDC_TAB_QUESTIONS, L::kTabs[3], kOnEveryPage, Shown::kWithPage, IDP_TAB3, IDP_TAB3_HOVER, IDP_TAB3_SELECTED},
    {IDC_STATUS, kStatusLine, kOnEveryPage},
    {IDC_SIGN_IN, L::kSignIn, kOnEveryPage, Shown::kWithPage, IDP_SIGNIN, IDP_SIGNIN_HOVER},
    {IDC_ABOUT, L::kAbout, kOnEveryPage, Shown::kWithPage, IDP_HEADER_ABOUT, IDP_HEADER_ABOUT_HOVER, 0,
     L"Glyphard 정보"},
    {IDC_TUTORIAL, L::kTutorial, kOnEveryPage, Shown::kWithPage, IDP_HEADER_TUTORIAL, IDP_HEADER_TUTORIAL_HOVER, 0,
     L"도움말"},
    {IDC_SETTINGS, L::kSettings, kOnEveryPage, Shown::kWithPage, IDP_HEADER_SETTINGS, IDP_HEADER_SETTINGS_HOVER, 0,
     L"환경 설정"},
    {IDC_HIDE, L::kMinimise, kOnEveryPage, Shown::kWithPage, IDP_HEADER_MINIMISE, IDP_HEADER_MINIMISE_HOVER, 0,
     L"숨기기"},
    {IDC_CLOSE, L::kClose, kOnEveryPage, Shown::kWithPage, IDP_HEADER_CLOSE, IDP_HEADER_CLOSE_HOVER, 0, L"종료"},
    {IDC_MAKER_SITE, L::kMakerSite, kOnEveryPage, Shown::kWithPage, IDP_MAKER_SITE, IDP_MAKER_SITE_HOVER},
    {IDC_COMPANION, L::kCompanion, kOnEveryPage, Shown::kWithPage, IDP_COMPANION, IDP_COMPANION_HOVER},
    {IDC_COMPANION_PAGE, L::kCompanionPage, kOnEveryPage, Shown::kWithPage, IDP_COMPANION_PAGE,
     IDP_COMPANION_PAGE_HOVER},
    // Home and questions pages.
    {IDC_HOME_PAGE, Inside(L::kWebPage), kOnHome, Shown::kByPages},
    {IDC_FAQ_PAGE, Inside(L::kWebPage), kOnQuestions, Shown::kByPages},
    {IDC_SITE_LINK0, L::kSiteLinks[0], kOnHome | kOnQuestions, Shown::kWithPage, IDP_SITE_LINK0, IDP_SITE_LINK0_HOVER},
    {IDC_SITE_LINK1, L::kSiteLinks[1], kOnHome | kOnQuestions, Shown::kWithPage, IDP_SITE_LINK1, IDP_SITE_LINK1_HOVER},
    {IDC_SITE_LINK2, L::kSiteLinks[2], kOnHome | kOnQuestions, Shown::kWithPage, IDP_SITE_LINK2, IDP_SITE_LINK2_HOVER},
    {IDC_SITE_LINK3, L::kSiteLinks[3], kOnHome | kOnQuestions, Shown::kWithPage, IDP_SITE_LINK3, IDP_SITE_LINK3_HOVER},
    // Font page.
    {IDC_ALL_FONTS, L::kAllFonts, kOnFonts, Shown::kWithPage, IDP_ALL_FONTS, IDP_ALL_FONTS_HOVER, IDP_ALL_FONTS_ON},
    {IDC_GROUP_TREE, Inside(L::kTree), kOnFonts},
    {IDC_SEARCH_TEXT, L::kSearchEdit, kOnFonts},
    {IDC_SEARCH, L::kSearchButton, kOnFonts, Shown::kWithPage, IDP_SEARCH, IDP_SEARCH_HOVER},
    {IDC_LIST_LAYOUT, L::kListLayout, kOnFonts, Shown::kWithPage, IDP_LIST_LAYOUT, IDP_LIST_LAYOUT_HOVER,
     IDP_LIST_LAYOUT_ALT, L"목록 보기 바꾸기"},
    {IDC_FONT_LIST, Inside(L::kFontList), kOnFonts},
    {IDC_SIZE_DOWN, L::kSizeMinus, kOnFonts, Shown::kWithPage, IDP_SIZE_MINUS, IDP_SIZE_MINUS_HOVER, 0,
     L"글자 작게"},
    {IDC_PREVIEW_SIZE, L::kSizeEdit, kOnFonts},
    {IDC_SIZE_UNIT, L::kSizeUnit, kOnFonts},
    {IDC_SIZE_UP, L::kSizePlus, kOnFonts, Shown::kWithPage, IDP_SIZE_PLUS, IDP_SIZE_PLUS_HOVER, 0, L"글자 크게"},
    {IDC_TEXT_COLOUR, L::kTextColour, kOnFonts, Shown::kWithPage, IDP_TEXT_COLOUR, IDP_TEXT_COLOUR_HOVER, 0,
     L"글자색"},
    {IDC_BACK_COLOUR, L::kBackColour, kOnFonts, Shown::kWithPage, IDP_BACK_COLOUR, IDP_BACK_COLOUR_HOVER, 0,
     L"배경색"},
    {IDC_PREVIEW_TEXT, L::kPreviewEdit, kOnFonts},
    // Package page.
    {IDC_PACKAGE_LIST, Inside(L::kPackageList), kOnPackages},
    {IDC_REMOVE_PROGRESS, L::kRemoveProgress, kOnPackages, Shown::kByItsPart},
    {IDC_REMOVE_PACKAGE, L::kRemovePackage, kOnPackages, Shown::kWithPage, IDP_REMOVE_PACKAGE,
     IDP_REMOVE_PACKAGE_HOVER},
};

// Page 2 gives 1u << 2, which is 4.
constexpr unsigned PageBit(int page) { return 1u << page; }

const ControlPlace* PlaceOf(int id) {
    for (const ControlPlace& place : kControls) {
        if (place.id == id) return &place;
    }
    return nullptr;
}

// With ten windows, ApplyUIFontSlice handles 4, 4 and 2 of them and returns false, false, then
// true.
constexpr size_t kFontWindowsPerSlice = 4;

winkit::FontHandle MakeUIFont(const wchar_t* face, int height) {
    // A positive height asks for the cell height, a negative one for the character height. The
    // result may be empty, which BeginUIFont checks.
    return winkit::FontHandle(::CreateFontW(height != 0 ? height : 14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                            HANGEUL_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY,
                                            VARIABLE_PITCH | FF_MODERN, face));
}

// `windows` carries the address of the caller's vector. EnumChildWindows returns only after the
// last callback, so the vector outlives its use here.
BOOL CALLBACK CollectWindow(HWND child, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(child);
    // FALSE would end the enumeration at the first window.
    return TRUE;
}

}  // namespace

ButtonSet MainWindowControls::PrepareButtons(unsigned pages, bool withHeaderAndFooter) {
    ButtonSet buttons;
    for (const ControlPlace& place : kControls) {
        if (place.picture == 0) continue;
        // The header and footer mask has the bit of each page, so a plain AND would select those
        // buttons for whichever page is asked for. They are tested apart, and ShowPage can ask for
        // a page's own buttons alone.
        const bool wanted = place.pages == kOnEveryPage ? withHeaderAndFooter : (place.pages & pages) != 0;
        if (!wanted) continue;
        auto button = std::make_unique<CGdipButton>();
        // The costly step, done before the button has a window. The sign-in button gets its
        // signed-out pictures here; AttachButton corrects them if needed.
        button->LoadImages(place.picture, place.hover, place.alternate);
        buttons.emplace(place.id, std::move(button));
    }
    return buttons;
}

void MainWindowControls::Attach(HWND window, const FirstSightPictures& pictures) {
    window_ = window;
    // One pass of moves: the window is not shown yet, so nothing repaints in between.
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(std::size(kControls)));
    for (const ControlPlace& place : kControls) {
        HWND control = ::GetDlgItem(window, place.id);
        // A control absent from the template is skipped. DeferWindowPos returns null on failure
        // and the batch is then lost, so no further move is added and EndDeferWindowPos is not
        // called.
        if (control == nullptr || moves == nullptr) continue;
        // The returned handle can differ from the one passed in, so it has to replace `moves` each
        // time.
        moves = ::DeferWindowPos(moves, control, nullptr, place.box.x, place.box.y, place.box.width,
                                 place.box.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves != nullptr) ::EndDeferWindowPos(moves);

    for (const ControlPlace& place : kControls) {
        // Buttons of later pages get no light version; ShowPage makes them in full when their page
        // is first shown.
        if (place.picture == 0 || (place.pages != kOnEveryPage && (place.pages & kFirstSightPages) == 0)) continue;
        const UINT picture = FirstSightPicture(place.id, place.picture, place.alternate);
        // Without its picture the button gets no light version, and HasButton stays false until a
        // full one is attached.
        if (!pictures.Has(picture)) continue;
        auto button = std::make_unique<FirstSightButton>(pictures, picture);
        if (button->Attach(window, place.id)) firstSight_.emplace(place.id, std::move(button));
    }
    // Marks these pages as done although their full buttons are still to come through AdoptOne.
    // Otherwise ShowPage would decode them all in one go on the first showing.
    preparedPages_ = kFirstSightPages;
}

UINT MainWindowControls::FirstSightPicture(int id, UINT normal, UINT selected) const {
    if (id == IDC_SIGN_IN) return signedIn_ ? IDP_SIGNOUT : IDP_SIGNIN;
    // Relies on the tab identifiers being consecutive and in page order: with tab 2 selected, only
    // IDC_TAB_HOME + 2 matches. Before the first SelectTab the member is -1, so no tab matches.
    if (id - IDC_TAB_HOME == selectedTab_) return selected;
    return normal;
}

// Puts a full button on control `id`, in place of a full or first-sight one. The old button is
// detached before the new one attaches, because both work on the same control.
void MainWindowControls::AttachButton(int id, std::unique_ptr<CGdipButton> button) {
    auto existing = buttons_.find(id);
    if (existing != buttons_.end()) {
        existing->second->Detach();
        buttons_.erase(existing);
    }
    auto firstSight = firstSight_.find(id);
    if (firstSight != firstSight_.end()) {
        firstSight->second->Detach();
        firstSight_.erase(firstSight);
    }
    // The pictures were decoded from the table, possibly before the user signed in, so the state
    // is looked at again here.
    if (id == IDC_SIGN_IN && signedIn_) LoadSignInPictures(*button);
    // Alternate pictures are chosen by the window or the page's part, never by a click.
    button->EnableToggle(false);
    // A button that cannot attach is destroyed on return and never enters buttons_, so Button(id)
    // gives null for it.
    if (!button->Attach(window_, id)) return;
    // SelectTab may have run while this tab still had its first-sight button, so the choice is
    // repeated on the new one.
    if (id - IDC_TAB_HOME == selectedTab_) button->SetImage(CGdipButton::kAlternate);
    // uiFont_ is empty until a first font has reached all the windows; before that there is
    // nothing to pass on.
    if (uiFont_) ::SendMessageW(button->Window(), WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_.get()), FALSE);
    ::InvalidateRect(button->Window(), nullptr, FALSE);
    // Comes last because the move empties `button`, which the lines above still use.
    buttons_.emplace(id, std::move(button));
}

// Takes the lowest identifier first, as the map is ordered. With three buttons, successive calls
// return false, false and true; an empty set returns true at once.
bool MainWindowControls::AdoptOne(ButtonSet& buttons) {
    if (!buttons.empty()) {
        auto first = buttons.begin();
        // The button is moved out before its entry is erased; the other way round it would be
        // destroyed with the entry.
        AttachButton(first->first, std::move(first->second));
        buttons.erase(first);
        if (toolTips_) AddToolTips();
    }
    return buttons.empty();
}

void MainWindowControls::AddToolTips() {
    // Remembered so that AdoptOne and ShowPage run this again for buttons that arrive later.
    toolTips_ = true;
    for (const ControlPlace& place : kControls) {
        CGdipButton* button = place.tip != nullptr ? Button(place.id) : nullptr;
        // Buttons that already report a tooltip are passed over, so the method can be called
        // repeatedly. Those still in their first-sight form are not found by Button and get theirs
        // after adoption.
        if (button != nullptr && button->ToolTip() == nullptr) button->SetToolTipOnFirstHover(place.tip);
    }
}

void MainWindowControls::ShowPage(int page) {
    const unsigned bit = PageBit(page);
    if ((preparedPages_ & bit) == 0) {
        preparedPages_ |= bit;
        // Decodes on the calling thread, once per page. Going from home to the questions page
        // decodes the four site links again, as they belong to both; the copies not attached are
        // destroyed with this temporary set.
        for (auto& [id, button] : PrepareButtons(bit, false)) {
            // Header, footer and buttons shared with a page shown before are there already.
            if (!HasButton(id)) AttachButton(id, std::move(button));
        }
        if (toolTips_) AddToolTips();
    }
    for (const ControlPlace& place : kControls) {
        if (place.pages == kOnEveryPage) continue;
        HWND control = ::GetDlgItem(window_, place.id);
        if (control == nullptr) continue;
        // A web page made by its own thread is shown and hidden through MainWindowPages, which
        // never waits for that thread.
        if (::GetWindowThreadProcessId(control, nullptr) != ::GetCurrentThreadId()) continue;
        // A control made for web content or shown by its part comes out false even on its own
        // page, so going to a page hides it first.
        const bool show = (place.pages & bit) != 0 && place.shown == Shown::kWithPage;
        ::ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
    }
}

void MainWindowControls::SelectTab(int page) {
    // Set before the loop, because FirstSightPicture compares against it.
    selectedTab_ = page;
    for (int tab = 0; tab < kPageCount; ++tab) {
        const int id = IDC_TAB_HOME + tab;
        if (CGdipButton* button = Button(id)) {
            button->SetImage(tab == page ? CGdipButton::kAlternate : CGdipButton::kStandard);
        } else if (auto firstSight = firstSight_.find(id); firstSight != firstSight_.end()) {
            const ControlPlace* place = PlaceOf(id);
            if (place != nullptr) firstSight->second->SetPicture(FirstSightPicture(id, place->picture, place->alternate));
        }
    }
}

void MainWindowControls::ShowSignInButton(bool signedIn) {
    // Set first: both FirstSightPicture and LoadSignInPictures read it.
    signedIn_ = signedIn;
    if (auto firstSight = firstSight_.find(IDC_SIGN_IN); firstSight != firstSight_.end()) {
        firstSight->second->SetPicture(FirstSightPicture(IDC_SIGN_IN, IDP_SIGNIN, 0));
    }
    CGdipButton* button = Button(IDC_SIGN_IN);
    // No full button yet. AttachButton will load the pictures that fit signedIn_ when it comes.
    if (button == nullptr) return;
    LoadSignInPictures(*button);
    ::InvalidateRect(button->Window(), nullptr, FALSE);
}

void MainWindowControls::LoadSignInPictures(CGdipButton& button) const {
    button.ReleaseImages();
    if (signedIn_) {
        button.LoadImages(IDP_SIGNOUT, IDP_SIGNOUT_HOVER);
    } else {
        button.LoadImages(IDP_SIGNIN, IDP_SIGNIN_HOVER);
    }
}

void MainWindowControls::SetUIFont(const wchar_t* face, int height) {
    BeginUIFont(face, height);
    // Ends because each slice removes up to four windows from the list, and a call with no pending
    // font returns true.
    while (!ApplyUIFontSlice()) {
    }
}

void MainWindowControls::BeginUIFont(const wchar_t* face, int height) {
    winkit::FontHandle font = MakeUIFont(face, height);
    // Leaves the present font, and any round still under way, as they were.
    if (!font) return;
    pendingFont_ = std::move(font);
    // The list starts afresh, so windows already served in an unfinished round get the new font
    // too.
    pendingFontWindows_.clear();
    // Every descendant, not only the direct children: the web hosts hold windows of their own.
    ::EnumChildWindows(window_, &CollectWindow, reinterpret_cast<LPARAM>(&pendingFontWindows_));
}

bool MainWindowControls::ApplyUIFontSlice() {
    // No round is under way, so a caller that repeats until true stops at once.
    if (!pendingFont_) return true;
    const size_t count = std::min(kFontWindowsPerSlice, pendingFontWindows_.size());
    for (size_t i = 0; i < count; ++i) {
        HWND child = pendingFontWindows_[i];
        const WPARAM font = reinterpret_cast<WPARAM>(pendingFont_.get());
        // A web page's windows belong to its own thread, which may be busy: it is not waited for.
        if (::GetWindowThreadProcessId(child, nullptr) != ::GetCurrentThreadId()) {
            ::SendNotifyMessageW(child, WM_SETFONT, font, TRUE);
        } else if (::IsWindow(child)) {
            ::SendMessageW(child, WM_SETFONT, font, TRUE);
        }
    }
    // Served windows leave the front, so the next slice starts at index 0 again.
    pendingFontWindows_.erase(pendingFontWindows_.begin(), pendingFontWindows_.begin() + static_cast<long>(count));
    // If the window had no descendants, `count` is 0 and the first call goes straight on to adopt
    // the font.
    if (!pendingFontWindows_.empty()) return false;
    // The previous font goes only after no control uses it any more.
    uiFont_ = std::move(pendingFont_);
    return true;
}

// Finds full buttons only; null also means the page was not shown yet or the button is still a
// first-sight one. buttons_ keeps ownership, and the pointer dies when AttachButton replaces the
// button.
CGdipButton* MainWindowControls::Button(int id) {
    auto found = buttons_.find(id);
    return found != buttons_.end() ? found->second.get() : nullptr;
}

}  // namespace glyphard
