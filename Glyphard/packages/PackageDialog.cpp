#include "Glyphard/packages/PackageDialog.h"

#include "Glyphard/packages/DialogFace.h"
#include "winkit/Placement.h"

namespace glyphard {

INT_PTR PackageDialog::RunFor(int templateId, HWND owner) {
    return RunModal(::GetModuleHandleW(nullptr), templateId, owner);
}

BOOL PackageDialog::OnInitDialog() {
    if (face_.guardKeys) keys_.Arm(Window());
    ::SetWindowTextW(Window(), face_.title);
    background_.reset(packages::LoadFaceBitmap(face_.background));
    field_.reset(::CreateSolidBrush(face_.field));
    SIZE size = packages::BitmapSize(background_.get());
    if (size.cx <= 0 || size.cy <= 0) size = face_.fallbackSize;
    ::SetWindowPos(Window(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Must follow the resize, because the centred position depends on the final size.
    winkit::CentreOver(Window(), ::GetWindow(Window(), GW_OWNER));
    return SetUp();
}

void PackageDialog::PaintFace(HDC dc) { packages::DrawBitmap(dc, background_.get(), 0, 0); }

void PackageDialog::OnPress(LPARAM clientPoint) { winkit::DragByFace(Window(), clientPoint); }

INT_PTR PackageDialog::HandleOther(UINT message, WPARAM wParam, LPARAM lParam) {
    return Dialog::HandleMessage(message, wParam, lParam);
}

INT_PTR PackageDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_ERASEBKGND:
        PaintFace(reinterpret_cast<HDC>(wParam));
        return DialogResult(Window(), message, TRUE);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        ::SetBkColor(reinterpret_cast<HDC>(wParam), face_.field);
        ::SetTextColor(reinterpret_cast<HDC>(wParam), face_.text);
        // Windows expects the brush itself as the return value here. field_ keeps ownership, so
        // the brush has to live as long as the controls are painted.
        return reinterpret_cast<INT_PTR>(field_.get());
    case WM_LBUTTONDOWN:
        OnPress(lParam);
        return TRUE;
    case WM_CLOSE:
        OnCloseAsked();
        return TRUE;
    case WM_DESTROY:
        // Reached also when guardKeys is false, so Disarm has to accept a guard that was not
        // armed.
        keys_.Disarm();
        return HandleOther(message, wParam, lParam);
    default:
        return HandleOther(message, wParam, lParam);
    }
}

}  // namespace glyphard
