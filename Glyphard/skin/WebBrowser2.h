#pragma once
// A thin wrapper of the system web browser control's automation interface. The program uses one
// call: navigate to an address (flags, target frame, post data and headers all empty).

#include <windows.h>
#include <exdisp.h>

#include <string>

namespace glyphard {

class CWebBrowser2 {
public:
    CWebBrowser2() = default;
    ~CWebBrowser2() { Release(); }
    CWebBrowser2(const CWebBrowser2&) = delete;
    CWebBrowser2& operator=(const CWebBrowser2&) = delete;

    // Takes a reference of its own.
    void Attach(IWebBrowser2* browser);
    void Release();
    bool Exists() const noexcept { return browser_ != nullptr; }

    // Asks the control to show `address`; false when there is no control or it refused.
    bool Navigate(const std::wstring& address);
    // An empty page in place of the one shown; the last address asked for stays as it was.
    bool ShowEmptyPage();
    // The last address asked for, whether a control showed it or not.
    const std::wstring& LastAddress() const noexcept { return lastAddress_; }

private:
    bool Go(const std::wstring& address);

    IWebBrowser2* browser_ = nullptr;
    std::wstring lastAddress_;
};

}  // namespace glyphard
