#pragma once
// The preview on the font page: the sample text (control 1023) in the chosen face, at the size
// of control 1076 (with "pt", 1068, and the buttons "-" 1129 and "+" 1130), in the colours the
// buttons 1118 and 1119 choose.

#include <windows.h>

#include <functional>
#include <string>

#include "Glyphard/browser/ReturnEdit.h"
#include "Glyphard/skin/XEditPrompt.h"
#include "winkit/Control.h"
#include "winkit/Edit.h"
#include "winkit/Gdi.h"

namespace glyphard {

inline constexpr wchar_t kPreviewPrompt[] = L"품격이 다른 폰트의 자존심 Hanvara";

// The sample text in the preview's colours; its prompt takes the same two colours.
class CPreviewEdit : public CXEditPrompt {
public:
    void SetColours(COLORREF text, COLORREF back);
    // The preview's font, kept whatever font the parent hands out later.
    void ShowFont(HFONT font) {
        font_ = font;
        ::SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HFONT font_ = nullptr;
    COLORREF text_ = RGB(0, 0, 0);
    COLORREF back_ = RGB(255, 255, 255);
    winkit::BrushHandle brush_;
};

// The size box: empty while it has the focus, the current size again when it loses it.
class CSizeEdit : public CReturnEdit {
public:
    void SetShownSize(std::function<int()> size) { size_ = std::move(size); }
    void ShowSize();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    std::function<int()> size_;
    winkit::BrushHandle brush_;
};

// "pt" after the size, black on the size field's colour.
class CSizeUnitLabel : public winkit::Control {
protected:
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    winkit::BrushHandle brush_;
};

class FontPreview {
public:
    static constexpr COLORREF kSizeFieldColour = RGB(242, 243, 241);

    // Attaches to the dialog's preview controls and shows the initial size.
    void Attach(HWND dialog);

    // `face` becomes the preview face; without one the current face stays, and while there is
    // none yet the fallback names one. Then the sample text is shown in it.
    void UpdatePreview(const std::wstring* face = nullptr);
    // Names the face to show before any was chosen (empty: none).
    void SetFallbackFace(std::function<std::wstring()> fallback) { fallback_ = std::move(fallback); }

    void StepSize(int step);          // "-" and "+"
    void ApplyTypedSize();            // Return in the size box
    void ChooseTextColour();          // 1118
    void ChooseBackColour();          // 1119

    int Size() const noexcept { return points_; }
    const std::wstring& Face() const noexcept { return face_; }
    COLORREF TextColour() const noexcept { return text_; }
    COLORREF BackColour() const noexcept { return back_; }
    HFONT Font() const noexcept { return font_.get(); }

private:
    void ApplyColours();

    HWND dialog_ = nullptr;
    CPreviewEdit edit_;
    CSizeEdit size_;
    CSizeUnitLabel unit_;
    std::function<std::wstring()> fallback_;
    int points_ = 15;
    std::wstring face_;
    COLORREF text_ = RGB(0, 0, 0);
    COLORREF back_ = RGB(255, 255, 255);
    winkit::FontHandle font_;
};

}  // namespace glyphard
