#include "Glyphard/skin/FontProgressDlg.h"

#include <cwchar>

#include "Glyphard/skin/InterfaceFont.h"
#include "Glyphard/res/resource.h"

namespace glyphard {
namespace {

// Messages that carry the screen-changing operations to the window's thread.
enum : UINT {
    kMsgOpen = WM_APP + 0x61,
    kMsgSetPos,
    kMsgFollowOwner,
    kMsgSetForm,
    kMsgReset,
};

// Applied to the bar's pictures only: a 200 pixel track is drawn 180 wide in the large form and
// 100 in the small one, whose window is also half size. Fonts keep their size.
constexpr float kLargeScale = 0.9f;
constexpr float kSmallScale = 0.5f;
const Gdiplus::Color kWhite(255, 255, 255, 255);
const Gdiplus::Color kPercentRed(255, 218, 67, 60);

Gdiplus::StringFormat& CentredFormat() {
    // Held by pointer and not deleted, so no static destructor calls GDI+ at exit.
    static Gdiplus::StringFormat* format = [] {
        auto* f = new Gdiplus::StringFormat();  // kept until the process ends
        f->SetAlignment(Gdiplus::StringAlignmentCenter);
        f->SetLineAlignment(Gdiplus::StringAlignmentCenter);
        f->SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        f->SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
        return f;
    }();
    return *format;
}

void DrawCentred(Gdiplus::Graphics& graphics, const std::wstring& text, Gdiplus::Font* font,
                 const Gdiplus::Color& colour, const Gdiplus::RectF& band) {
    // The band above or below the bar has no height when the track fills the window.
    if (text.empty() || band.Height <= 0) return;
    Gdiplus::SolidBrush brush(colour);
    graphics.DrawString(text.c_str(), static_cast<INT>(text.size()), font, band, &CentredFormat(), &brush);
}

}  // namespace

// With an owner from 100 to 900 and a picture 400 wide, left is 100 + (800 - 400) / 2 = 300 and
// right is 700. A picture wider than its owner sticks out on both sides. Without an owner it goes
// to the screen's origin.
RECT LargeProgressPlacement(int pictureWidth, int pictureHeight, const RECT* ownerRect) {
    if (ownerRect == nullptr) return RECT{0, 0, pictureWidth, pictureHeight};
    const int left = ownerRect->left + ((ownerRect->right - ownerRect->left) - pictureWidth) / 2;
    const int top = ownerRect->top + ((ownerRect->bottom - ownerRect->top) - pictureHeight) / 2;
    return RECT{left, top, left + pictureWidth, top + pictureHeight};
}

// A 400 by 200 picture in a work area of 0, 0, 1920, 1040 gives 1720, 940, 1920, 1040. The last
// return serves a taskbar at the bottom or at the right; top is tested before left.
RECT SmallProgressPlacement(int pictureWidth, int pictureHeight, const RECT& workArea) {
    const int width = pictureWidth / 2;
    const int height = pictureHeight / 2;
    if (workArea.top != 0) {  // taskbar at the top: top-right corner
        return RECT{workArea.right - width, workArea.top, workArea.right, workArea.top + height};
    }
    if (workArea.left != 0) {  // taskbar on the left: bottom-left corner
        return RECT{workArea.left, workArea.bottom - height, workArea.left + width, workArea.bottom};
    }
    return RECT{workArea.right - width, workArea.bottom - height, workArea.right, workArea.bottom};
}

CFontProgressDlg::CFontProgressDlg(HWND owner)
    : CImgDialogBase(IDD_FONT_PROGRESS, IDP_PROGRESS_BACKGROUND, L"PNG", nullptr, owner), owner_(owner) {
    fill_.Load(IDP_PROGRESS_FILL);
    track_.Load(IDP_PROGRESS_TRACK);
    skin::LoadInterfaceTypeface();
}

bool CFontProgressDlg::CreateHidden() { return Create(); }

std::wstring CFontProgressDlg::PercentText(int percent) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%d %%", percent);
    return text;
}

// The fields are written on the caller's thread before the message goes out; SendMessageW returns
// only after DoOpen has used them.
void CFontProgressDlg::OpenProgress(HWND owner, bool largeForm, bool fillsFromLeft) {
    owner_ = owner;
    large_ = largeForm;
    fromLeft_ = fillsFromLeft;
    ::SendMessageW(Window(), kMsgOpen, 0, 0);
}

void CFontProgressDlg::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void CFontProgressDlg::SetPos(int position, bool largeForm) {
    ::SendMessageW(Window(), kMsgSetPos, static_cast<WPARAM>(position), largeForm ? 1 : 0);
}

void CFontProgressDlg::SetTitle(const std::wstring& text) {
    std::lock_guard<std::mutex> lock(textGuard_);
    title_ = text;
}

void CFontProgressDlg::SetItem(const std::wstring& text) {
    std::lock_guard<std::mutex> lock(textGuard_);
    item_ = text;
}

std::wstring CFontProgressDlg::GetItem() const {
    std::lock_guard<std::mutex> lock(textGuard_);
    return item_;
}

std::wstring CFontProgressDlg::GetTitle() const {
    std::lock_guard<std::mutex> lock(textGuard_);
    return title_;
}

void CFontProgressDlg::FollowOwner() { ::SendMessageW(Window(), kMsgFollowOwner, 0, 0); }

void CFontProgressDlg::SetForm(bool largeForm) { ::SendMessageW(Window(), kMsgSetForm, largeForm ? 1 : 0, 0); }

void CFontProgressDlg::ResetProgress() { ::SendMessageW(Window(), kMsgReset, 0, 0); }

void CFontProgressDlg::ComputePlacements() {
    RECT ownerRect{};
    // A destroyed owner makes GetWindowRect fail and is treated like no owner.
    const bool hasOwner = owner_ != nullptr && ::GetWindowRect(owner_, &ownerRect);
    largePlacement_ = LargeProgressPlacement(background_.normal.Width(), background_.normal.Height(),
                                             hasOwner ? &ownerRect : nullptr);
    RECT workArea{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    smallPlacement_ = SmallProgressPlacement(background_.normal.Width(), background_.normal.Height(), workArea);
}

void CFontProgressDlg::MoveTo(const RECT& placement) {
    ::SetWindowPos(Window(), nullptr, placement.left, placement.top, placement.right - placement.left,
                   placement.bottom - placement.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFontProgressDlg::DoOpen() {
    ComputePlacements();
    MoveTo(large_ ? largePlacement_ : smallPlacement_);
    ::ShowWindow(Window(), SW_SHOWNOACTIVATE);
    RenderLayered();
    // Has the owner paint its pending area now instead of waiting for its message loop to go idle.
    if (owner_ != nullptr) ::UpdateWindow(owner_);
}

void CFontProgressDlg::DoSetPos(int position, bool largeForm) {
    position_ = position;
    if (maximum_ == minimum_) return;  // no range (an unknown size): nothing to show
    // Multiplying first keeps the fraction: with a range of 0 to 200, position 50 gives 5000 / 200
    // = 25, while 50 / 200 would be 0.
    percent_ = position * 100 / (maximum_ - minimum_);
    if (largeForm != large_) {
        large_ = largeForm;
        // An empty rectangle means that no placement was computed yet, as when SetPos comes before
        // OpenProgress.
        if (largePlacement_.right == largePlacement_.left) ComputePlacements();
        MoveTo(large_ ? largePlacement_ : smallPlacement_);
    }
    ::InvalidateRect(Window(), nullptr, FALSE);
    RenderLayered();
}

// Only the large placement depends on the owner; in the small form the window is moved to where it
// already belongs.
void CFontProgressDlg::DoFollowOwner() {
    RECT ownerRect{};
    const bool hasOwner = owner_ != nullptr && ::GetWindowRect(owner_, &ownerRect);
    largePlacement_ = LargeProgressPlacement(background_.normal.Width(), background_.normal.Height(),
                                             hasOwner ? &ownerRect : nullptr);
    MoveTo(large_ ? largePlacement_ : smallPlacement_);
}

void CFontProgressDlg::DoSetForm(bool largeForm) {
    if (largeForm == large_) return;
    large_ = largeForm;
    // The owner may have moved since the window opened: both placements are taken afresh.
    ComputePlacements();
    MoveTo(large_ ? largePlacement_ : smallPlacement_);
    ::InvalidateRect(Window(), nullptr, FALSE);
    RenderLayered();
}

// Hidden first, so the cleared state is not seen. Equal limits make DoSetPos return early until
// SetRange is called again; the form, fill direction and placements are kept.
void CFontProgressDlg::DoReset() {
    ::ShowWindow(Window(), SW_HIDE);
    minimum_ = maximum_ = position_ = percent_ = 0;
    std::lock_guard<std::mutex> lock(textGuard_);
    title_.clear();
    item_.clear();
}

void CFontProgressDlg::DrawForeground(Gdiplus::Graphics& graphics) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    const float width = static_cast<float>(client.right);
    const float height = static_cast<float>(client.bottom);
    const float scale = large_ ? kLargeScale : kSmallScale;

    const float trackWidth = track_.normal.Width() * scale;
    const float trackHeight = track_.normal.Height() * scale;
    const float trackLeft = (width - trackWidth) / 2;
    const float trackTop = (height - trackHeight) / 2;
    if (!track_.normal.Empty()) {
        graphics.DrawImage(track_.normal.Get(), Gdiplus::RectF(trackLeft, trackTop, trackWidth, trackHeight));
    }

    if (!fill_.normal.Empty()) {
        // The source width counts picture pixels and the drawn width scaled ones. With both
        // pictures 200 wide, 25 % and the large form, 50 source pixels cover 45; in the shrinking
        // mode 150 cover 135. That mode measures from the track, so the two pictures need equal
        // widths.
        const int fillWidth = fill_.normal.Width();
        const int filled = fillWidth * percent_ / 100;
        float drawn = filled * scale;
        int source = filled;
        if (!fromLeft_) {  // the bar starts full and shrinks
            drawn = trackWidth - drawn;
            source = fillWidth - filled;
        }
        if (drawn > 0 && source > 0) {
            graphics.DrawImage(fill_.normal.Get(), Gdiplus::RectF(trackLeft, trackTop, drawn, trackHeight), 0.0f, 0.0f,
                               static_cast<float>(source), static_cast<float>(fill_.normal.Height()),
                               Gdiplus::UnitPixel);
        }
    }

    Gdiplus::Font* percentFont = skin::InterfaceFont(15.0f, Gdiplus::FontStyleBold);
    const std::wstring percent = PercentText(percent_);
    // The title goes above the bar, the item on it and the percentage below; the small form shows
    // the percentage only. GetTitle and GetItem return copies made under the lock, so a worker may
    // change the text during drawing.
    if (large_) {
        DrawCentred(graphics, GetTitle(), skin::InterfaceFont(12.0f), kWhite, Gdiplus::RectF(0, 0, width, trackTop));
        DrawCentred(graphics, GetItem(), skin::InterfaceFont(10.0f, Gdiplus::FontStyleItalic), kWhite,
                    Gdiplus::RectF(trackLeft, trackTop, trackWidth, trackHeight));
        DrawCentred(graphics, percent, percentFont, fromLeft_ ? kPercentRed : kWhite,
                    Gdiplus::RectF(0, trackTop + trackHeight, width, height - trackTop - trackHeight));
    } else {
        DrawCentred(graphics, percent, percentFont, kWhite, Gdiplus::RectF(0, 0, width, height));
    }
}

INT_PTR CFontProgressDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kMsgOpen:
        // The window's own text is its title too: screen readers and the taskbar read it there.
        ::SetWindowTextW(Window(), GetTitle().c_str());
        DoOpen();
        return TRUE;
    case kMsgSetPos:
        DoSetPos(static_cast<int>(wParam), lParam != 0);
        return TRUE;
    case kMsgFollowOwner:
        DoFollowOwner();
        return TRUE;
    case kMsgSetForm:
        DoSetForm(wParam != 0);
        return TRUE;
    case kMsgReset:
        DoReset();
        return TRUE;
    case WM_COMMAND:
        // The progress window is closed by its owner only (Escape and Enter do nothing).
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) return TRUE;
        break;
    case WM_CLOSE:
        return TRUE;
    default:
        break;
    }
    return CImgDialogBase::HandleMessage(message, wParam, lParam);
}

}  // namespace glyphard
