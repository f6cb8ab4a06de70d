#include "Control.h"

#include <commctrl.h>

namespace winkit {
namespace {

constexpr UINT_PTR kSubclassId = 0x574B;  // "WK"
constexpr wchar_t kObjectProperty[] = L"winkit.Control";

}  // namespace

Control::~Control() { Detach(); }

bool Control::Attach(HWND parent, int id) { return Attach(::GetDlgItem(parent, id)); }

bool Control::Attach(HWND window) {
    if (window == nullptr || window_ != nullptr) return false;
    if (!::SetWindowSubclass(window, &Control::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        return false;
    }
    window_ = window;
    ::SetPropW(window, kObjectProperty, this);
    OnAttached();
    return true;
}

void Control::Detach() {
    if (window_ == nullptr) return;
    ::RemoveWindowSubclass(window_, &Control::SubclassProc, kSubclassId);
    ::RemovePropW(window_, kObjectProperty);
    window_ = nullptr;
}

Control* Control::FromWindow(HWND window) {
    if (window == nullptr) return nullptr;
    return static_cast<Control*>(::GetPropW(window, kObjectProperty));
}

bool Control::Reflect(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    Control* control = FromWindow(child);
    return control != nullptr && control->HandleReflected(message, wParam, lParam, result);
}

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallDefault(message, wParam, lParam);
}

bool Control::HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Control::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefSubclassProc(window_, message, wParam, lParam);
}

LRESULT CALLBACK Control::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data) {
    auto* self = reinterpret_cast<Control*>(data);
    if (message == WM_NCDESTROY) {
        LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
        self->Detach();
        return result;
    }
    return self->HandleMessage(message, wParam, lParam);
}

}  // namespace winkit
