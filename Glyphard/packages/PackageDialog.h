#pragma once
// The base of the package dialogs: a borderless modal dialog whose face is a bitmap of the skin,
// sized to it and centred over its owner, with its texts on the face's field colour. A press on
// the face drags it; a close from the system is the dialog's to answer (none by default, as
// only its buttons end it); a guarded dialog also swallows Escape, Enter and Alt+F4.

#include <windows.h>

#include "Glyphard/packages/DialogKeyGuard.h"
#include "winkit/Dialog.h"
#include "winkit/Gdi.h"

namespace glyphard {

class PackageDialog : public winkit::Dialog {
protected:
    struct Face {
        const wchar_t* title;
        UINT background;         // the face's bitmap resource
        SIZE fallbackSize;       // when the bitmap is missing
        COLORREF field;          // behind the texts, edits and choices
        COLORREF text;
        bool guardKeys;
    };
    explicit PackageDialog(const Face& face) : face_(face) {}

    INT_PTR RunFor(int templateId, HWND owner);

    // The dialog's own controls, once the face is in place; answers as WM_INITDIALOG would.
    virtual BOOL SetUp() = 0;
    // Paints the face; the default draws the background bitmap.
    virtual void PaintFace(HDC dc);
    // A press of the left button on the face; the default drags the window.
    virtual void OnPress(LPARAM clientPoint);
    // The system's close (Alt+F4 unguarded, the taskbar); the default ignores it.
    virtual void OnCloseAsked() {}
    // Every other message; the default leaves it to winkit::Dialog.
    virtual INT_PTR HandleOther(UINT message, WPARAM wParam, LPARAM lParam);

    HBITMAP Background() const { return background_.get(); }
    HBRUSH FieldBrush() const { return field_.get(); }

private:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) final;
    BOOL OnInitDialog();

    Face face_;
    DialogKeyGuard keys_;
    winkit::BitmapHandle background_;
    winkit::BrushHandle field_;
};

}  // namespace glyphard
