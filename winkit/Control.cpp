#include "winkit/Control.h"

#include "winkit/LastResort.h"

#include <commctrl.h>

#include <mutex>
#include <unordered_map>

namespace winkit {
namespace {

constexpr UINT_PTR kSubclassId = 0x574B;  // "WK"

// Which object serves which window. Every notification a parent reflects looks its sender up
// here; a window property would cost a round trip to the window server each time (under Wine
// about 30 us, so a list filled with thousands of rows spent most of its time finding itself).
class ControlRegistry {
public:
    void Add(HWND window, Control* control) {
        std::lock_guard<std::mutex> guard(lock_);
        controls_[window] = control;
    }
    void Remove(HWND window) {
        std::lock_guard<std::mutex> guard(lock_);
        controls_.erase(window);
    }
    Control* Find(HWND window) {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = controls_.find(window);
        return found == controls_.end() ? nullptr : found->second;
    }

private:
    std::mutex lock_;
    std::unordered_map<HWND, Control*> controls_;
};

// Never destroyed: controls owned by objects with static storage may detach after it would be.
ControlRegistry& Controls() {
    static auto* registry = new ControlRegistry;
    return *registry;
}

}  // namespace

Control::~Control() { Detach(); }

bool Control::Attach(HWND parent, int id) { return Attach(::GetDlgItem(parent, id)); }

bool Control::Attach(HWND window) {
    if (window == nullptr || window_ != nullptr) return false;
    if (!::SetWindowSubclass(window, &Control::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        return false;
    }
    window_ = window;
    Controls().Add(window, this);
    OnAttached();
    return true;
}

void Control::Detach() {
    if (window_ == nullptr) return;
    ::RemoveWindowSubclass(window_, &Control::SubclassProc, kSubclassId);
    Controls().Remove(window_);
    window_ = nullptr;
}

Control* Control::FromWindow(HWND window) {
    if (window == nullptr) return nullptr;
    return Controls().Find(window);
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
    return Guarded("Control::SubclassProc", LRESULT{0}, [&] { return self->HandleMessage(message, wParam, lParam); });
}

}  // namespace winkit
