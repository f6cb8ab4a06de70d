// What the page host does with each event of the browser control: a navigation within the
// service's address goes on; another address, a new window and a download are stopped and handed
// to the user's browser; a frame of another address, an address that is no web address and a
// page that arrived elsewhere are refused.
#include <gtest/gtest.h>

#include <windows.h>
#include <exdispid.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "Glyphard/skin/PageNavigation.h"
#include "Glyphard/skin/WebHostSite.h"

namespace glyphard {
namespace {

// A browser object as the events name it: only its identity matters.
class FakeBrowser final : public IDispatch {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
};

enum class Fired { kNavigation, kArrival, kNewWindow, kDownload, kPageShown };

// One event as the control fires it: the arguments last first, the cancel flag by reference.
class Event {
public:
    Event(Fired kind, IDispatch* browser, const std::wstring& address) : address_(Bstr(address)) {
        ::VariantInit(&url_);
        V_VT(&url_) = VT_BSTR;
        V_BSTR(&url_) = address_;
        switch (kind) {
        case Fired::kNavigation:  // browser, URL, flags, frame, post data, headers, cancel
            id_ = DISPID_BEFORENAVIGATE2;
            args_.resize(7);
            Dispatch(6, browser);
            V_VT(&args_[5]) = VT_BYREF | VT_VARIANT;
            V_VARIANTREF(&args_[5]) = &url_;
            Cancel(0);
            break;
        case Fired::kArrival:  // browser, URL
            id_ = DISPID_NAVIGATECOMPLETE2;
            args_.resize(2);
            Dispatch(1, browser);
            V_VT(&args_[0]) = VT_BYREF | VT_VARIANT;
            V_VARIANTREF(&args_[0]) = &url_;
            break;
        case Fired::kNewWindow:  // window, cancel, flags, referrer, URL
            id_ = DISPID_NEWWINDOW3;
            args_.resize(5);
            Cancel(3);
            V_VT(&args_[0]) = VT_BSTR;
            V_BSTR(&args_[0]) = address_;
            break;
        case Fired::kDownload:  // active document, cancel
        case Fired::kPageShown:
            id_ = DISPID_FILEDOWNLOAD;
            args_.resize(2);
            V_VT(&args_[1]) = VT_BOOL;
            V_BOOL(&args_[1]) = kind == Fired::kPageShown ? VARIANT_TRUE : VARIANT_FALSE;
            Cancel(0);
            break;
        }
    }
    ~Event() { ::SysFreeString(address_); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void FireAt(WebHostSite& site) {
        DISPPARAMS params{args_.data(), nullptr, static_cast<UINT>(args_.size()), 0};
        site.Invoke(id_, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    bool Cancelled() const { return cancel_ != VARIANT_FALSE; }

private:
    static BSTR Bstr(const std::wstring& text) { return ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size())); }
    void Dispatch(std::size_t at, IDispatch* browser) {
        V_VT(&args_[at]) = VT_DISPATCH;
        V_DISPATCH(&args_[at]) = browser;
    }
    void Cancel(std::size_t at) {
        V_VT(&args_[at]) = VT_BYREF | VT_BOOL;
        V_BOOLREF(&args_[at]) = &cancel_;
    }

    DISPID id_ = 0;
    BSTR address_;
    VARIANT url_;
    VARIANT_BOOL cancel_ = VARIANT_FALSE;
    std::vector<VARIANT> args_;  // value-initialised: VT_EMPTY
};

TEST(PageEvents, ThePageStaysWithinTheServicesAddressAndTheRestGoesToTheUsersBrowser) {
    FakeBrowser page;
    FakeBrowser frame;
    std::vector<std::wstring> opened;
    int left = 0;
    WebHostEvents events;
    events.openOutside = [&](const std::wstring& address) { opened.push_back(address); };
    events.leavePage = [&] { ++left; };
    auto* site = new WebHostSite(nullptr, std::move(events));
    site->SetTopBrowser(&page);
    site->SetHome(L"http://127.0.0.1:8123/?version=1.0.0.1&os=w_7_64&w=788&h=404");

    const struct {
        Fired kind;
        bool inFrame;
        const wchar_t* address;
        bool cancelled;
        const wchar_t* opened;  // for the user's browser, or null
        bool leaves;
    } steps[] = {
        {Fired::kNavigation, false, L"http://127.0.0.1:8123/faqs/?w=788&h=404", false, nullptr, false},
        {Fired::kNavigation, false, L"javascript:void(0)", false, nullptr, false},
        {Fired::kNavigation, false, L"http://127.0.0.1:8123@evil.example/", true, L"http://127.0.0.1:8123@evil.example/", false},
        {Fired::kNavigation, false, L"https://127.0.0.1:8123/", true, L"https://127.0.0.1:8123/", false},
        {Fired::kNavigation, false, L"http://www.hanvara.example/shop", true, L"http://www.hanvara.example/shop", false},
        {Fired::kNavigation, false, L"file:///C:/Windows/System32/calc.exe", true, nullptr, false},
        {Fired::kNavigation, false, L"mailto:help@hanvara.example", true, nullptr, false},
        {Fired::kNavigation, true, L"http://127.0.0.1:8123/frame.asp", false, nullptr, false},
        {Fired::kNavigation, true, L"about:blank", false, nullptr, false},
        {Fired::kNavigation, true, L"http://ads.example/banner", true, nullptr, false},
        {Fired::kNewWindow, false, L"http://127.0.0.1:8123/popup/", true, L"http://127.0.0.1:8123/popup/", false},
        {Fired::kNewWindow, false, L"res://ieframe.dll/", true, nullptr, false},
        // A page of the service turns out to be a file: the user's browser saves it.
        {Fired::kNavigation, false, L"http://127.0.0.1:8123/files/Fonts.zip", false, nullptr, false},
        {Fired::kPageShown, false, L"", false, nullptr, false},
        {Fired::kDownload, false, L"", true, L"http://127.0.0.1:8123/files/Fonts.zip", false},
        // A redirection the control followed by itself: the page is left.
        {Fired::kArrival, false, L"http://127.0.0.1:8123/faqs/", false, nullptr, false},
        {Fired::kArrival, true, L"http://ads.example/banner", false, nullptr, false},
        {Fired::kArrival, false, L"http://evil.example/", false, nullptr, true},
        {Fired::kArrival, false, L"about:blank", false, nullptr, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(step.address)) + (step.inFrame ? " in a frame" : ""));
        opened.clear();
        left = 0;
        Event event(step.kind, step.inFrame ? &frame : &page, step.address);
        event.FireAt(*site);
        EXPECT_EQ(event.Cancelled(), step.cancelled);
        EXPECT_EQ(opened, step.opened ? std::vector<std::wstring>{step.opened} : std::vector<std::wstring>{});
        EXPECT_EQ(left, step.leaves ? 1 : 0);
    }

    // A download with no page let go before it has no address: it is stopped, and nothing opens.
    auto* fresh = new WebHostSite(nullptr, WebHostEvents{nullptr, [&](const std::wstring& a) { opened.push_back(a); }, nullptr});
    opened.clear();
    Event download(Fired::kDownload, nullptr, L"");
    download.FireAt(*fresh);
    EXPECT_TRUE(download.Cancelled());
    EXPECT_TRUE(opened.empty());
    fresh->Release();
    site->Release();
}

// Before the program has shown any page, the page host has no home: nothing counts as its own.
TEST(PageEvents, WithoutAHomeNoAddressIsThePagesOwn) {
    EXPECT_EQ(DecidePageEvent(PageEvent::kNavigation, L"http://127.0.0.1:8123/", L""), PageAction::kOpenOutside);
    EXPECT_EQ(DecidePageEvent(PageEvent::kFrameNavigation, L"http://127.0.0.1:8123/", L"about:blank"),
              PageAction::kRefuse);
    EXPECT_EQ(DecidePageEvent(PageEvent::kArrival, L"about:blank", L""), PageAction::kAllow);
}

}  // namespace
}  // namespace glyphard
