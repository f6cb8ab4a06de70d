/*
 * Holds one counted reference to the browser control and sends it addresses as BSTRs. Navigate and
 * ShowEmptyPage share Go, but only Navigate records the address, even with no control attached.
 */
#include "Glyphard/skin/WebBrowser2.h"

#include <oleauto.h>

namespace glyphard {

void CWebBrowser2::Attach(IWebBrowser2* browser) {
    Release();
    browser_ = browser;
    if (browser_ != nullptr) browser_->AddRef();
}

void CWebBrowser2::Release() {
    if (browser_ != nullptr) browser_->Release();
    browser_ = nullptr;
}

bool CWebBrowser2::Navigate(const std::wstring& address) {
    lastAddress_ = address;
    return Go(address);
}

bool CWebBrowser2::ShowEmptyPage() { return Go(L"about:blank"); }

bool CWebBrowser2::Go(const std::wstring& address) {
    if (browser_ == nullptr) return false;
    BSTR url = ::SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
    if (url == nullptr) return false;
    VARIANT empty;
    ::VariantInit(&empty);
    const HRESULT result = browser_->Navigate(url, &empty, &empty, &empty, &empty);
    ::SysFreeString(url);
    // True means the control accepted the request, not that the page has loaded.
    return SUCCEEDED(result);
}

}  // namespace glyphard
