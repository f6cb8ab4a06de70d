/*
 * Paints the sample text, the size box and its unit label, and keeps them in step with the face,
 * size and colours held by FontPreview. Attach comes first: it binds the controls and gives the
 * size box the callbacks through which it reads points_ and reports Return. A change of size or
 * face ends in UpdatePreview, which builds a font, hands it to the edit and only then lets the old
 * one go. Colour changes pass through ApplyColours and leave the font alone. The controls answer
 * their reflected colour messages with brushes they own.
 */
#include "Glyphard/browser/FontPreview.h"

#include <string>

#include "Glyphard/res/resource.h"
#include "Glyphard/browser/DerivedFont.h"
#include "Glyphard/browser/model/PreviewSize.h"
#include "winkit/CommonDialogs.h"

namespace glyphard {

// ---------------------------------------------------------------- the controls

void CPreviewEdit::SetColours(COLORREF text, COLORREF back) {
    text_ = text;
    back_ = back;
    promptColour = text;
    promptBackground = back;
    // The brush has to match back_, because Windows fills the edit's background with it while
    // SetBkColor covers only the cells behind the text.
    brush_.reset(::CreateSolidBrush(back));
}

LRESULT CPreviewEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // ShowFont stores font_ before it sends WM_SETFONT, so its own message already finds the new
    // font here.
    if (message == WM_SETFONT) wParam = KeptFont(wParam, font_);
    return CXEditPrompt::HandleMessage(message, wParam, lParam);
}

bool CPreviewEdit::HandleReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
    // Without an earlier SetColours there is no brush yet; the colours held now supply one.
    if (!brush_) SetColours(text_, back_);
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, text_);
    ::SetBkColor(dc, back_);
    result = reinterpret_cast<LRESULT>(brush_.get());
    return true;
}

void CSizeEdit::ShowSize() {
    // Calling an empty std::function throws, so the box stays as it is until SetShownSize has
    // given it a source.
    if (size_) SetText(std::to_wstring(size_()));
}

LRESULT CSizeEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT result = CallDefault(message, wParam, lParam);
        SetText(L"");  // for typing a new size
        return result;
    }
    case WM_KILLFOCUS: {
        // A size typed but not confirmed with Return is dropped.
        const LRESULT result = CallDefault(message, wParam, lParam);
        ShowSize();
        return result;
    }
    default:
        return CReturnEdit::HandleMessage(message, wParam, lParam);
    }
}

namespace {

// The size field and its unit share one face: black on the field's colour.
LRESULT ColourSizeField(WPARAM dc, winkit::BrushHandle& brush) {
    // Made at the first request and kept by the calling control, since the brush must outlive the
    // message that returns it.
    if (!brush) brush.reset(::CreateSolidBrush(FontPreview::kSizeFieldColour));
    ::SetTextColor(reinterpret_cast<HDC>(dc), RGB(0, 0, 0));
    ::SetBkColor(reinterpret_cast<HDC>(dc), FontPreview::kSizeFieldColour);
    return reinterpret_cast<LRESULT>(brush.get());
}

}  // namespace

bool CSizeEdit::HandleReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
    result = ColourSizeField(wParam, brush_);
    return true;
}

bool CSizeUnitLabel::HandleReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLORSTATIC) return false;
    result = ColourSizeField(wParam, brush_);
    return true;
}

// ---------------------------------------------------------------- the preview

void FontPreview::Attach(HWND dialog) {
    dialog_ = dialog;
    edit_.SetPrompt(kPreviewPrompt);
    edit_.SetColours(text_, back_);
    edit_.Attach(dialog, IDC_PREVIEW_TEXT);
    // Both callbacks capture this, so the object must stay at its address while the size box can
    // call them.
    size_.SetShownSize([this] { return points_; });
    size_.SetOnReturn([this] { ApplyTypedSize(); });
    size_.Attach(dialog, IDC_PREVIEW_SIZE);
    unit_.Attach(dialog, IDC_SIZE_UNIT);
    size_.ShowSize();
}

void FontPreview::UpdatePreview(const std::wstring* face) {
    if (face != nullptr) {
        face_ = *face;
    } else if (face_.empty() && fallback_) {
        face_ = fallback_();
    }
    // The face is stored before this test, so one chosen ahead of Attach is shown by a later call.
    if (edit_.Window() == nullptr) return;
    winkit::WindowDc screen(nullptr);
    const int height = PreviewFontHeight(points_, ::GetDeviceCaps(screen.get(), LOGPIXELSY));
    winkit::FontHandle font = DeriveFont(FontOf(dialog_), FontChange{face_, height, ANTIALIASED_QUALITY, DEFAULT_CHARSET});
    // On failure the edit goes on using the old font, which font_ still owns.
    if (!font) return;
    // The control lets go of the old font before it is deleted.
    edit_.ShowFont(font.get());
    font_ = std::move(font);
    // The dialog's area beneath the edit is repainted too, not just the edit itself.
    RECT box = winkit::RectInParent(edit_.Window());
    ::InvalidateRect(dialog_, &box, TRUE);
    ::InvalidateRect(edit_.Window(), nullptr, TRUE);
}

void FontPreview::StepSize(int step) {
    points_ = SteppedPreviewSize(points_, step);
    size_.ShowSize();
    UpdatePreview();
}

void FontPreview::ApplyTypedSize() {
    // The text goes through TypedPreviewSize, and the box is then rewritten with the size in use
    // rather than what was typed.
    points_ = TypedPreviewSize(size_.Text());
    size_.ShowSize();
    // With the whole number selected, the next digit typed replaces it.
    size_.SetSelection(0, -1);
    UpdatePreview();
}

void FontPreview::ApplyColours() {
    edit_.SetColours(text_, back_);
    if (edit_.Window() == nullptr) return;
    RECT box = winkit::RectInParent(edit_.Window());
    ::InvalidateRect(dialog_, &box, TRUE);
    ::InvalidateRect(edit_.Window(), nullptr, TRUE);
}

void FontPreview::ChooseTextColour() {
    // When no colour comes back, the old one stays and nothing is repainted.
    if (auto colour = winkit::ChooseColour(dialog_, text_)) {
        text_ = *colour;
        ApplyColours();
    }
}

void FontPreview::ChooseBackColour() {
    if (auto colour = winkit::ChooseColour(dialog_, back_)) {
        back_ = *colour;
        ApplyColours();
    }
}

}  // namespace glyphard
