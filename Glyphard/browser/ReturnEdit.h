#pragma once
// An edit that acts on Return itself. The main window's loop normally takes Return before the
// edit sees it; the loops that only dispatch waiting messages while rows are listed or fonts are
// switched hand it to the edit, where it must not be lost.

#include <windows.h>

#include <functional>
#include <utility>

#include "winkit/Edit.h"

namespace glyphard {

class CReturnEdit : public winkit::Edit {
public:
    void SetOnReturn(std::function<void()> onReturn) { onReturn_ = std::move(onReturn); }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (onReturn_ && message == WM_KEYDOWN && wParam == VK_RETURN) {
            onReturn_();
            return 0;
        }
        if (onReturn_ && message == WM_CHAR && wParam == L'\r') return 0;  // no beep for the key taken
        return CallDefault(message, wParam, lParam);
    }

private:
    std::function<void()> onReturn_;
};

}  // namespace glyphard
