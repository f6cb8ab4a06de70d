#pragma once
// The small OLE container that hosts the web browser control inside one child window: client
// site, in-place site and frame, and the event sink of the browser's events, where every
// navigation, new window and download of the page is held to the page's home (PageNavigation.h).

#include <windows.h>
#include <exdisp.h>
#include <ole2.h>

#include <functional>
#include <string>

#include "Glyphard/skin/PageNavigation.h"

namespace glyphard {

// What the site hands back to its host; every call comes on the window's thread.
struct WebHostEvents {
    std::function<void()> documentComplete;
    // The address is for the user's browser (the host opens it after the event).
    std::function<void(const std::wstring& address)> openOutside;
    // The page has arrived where it may not be: the host leaves it, after the event.
    std::function<void()> leavePage;
};

class WebHostSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame, public IDispatch {
public:
    // `host`: the window the control lives in.
    WebHostSite(HWND host, WebHostEvents events);

    // The address the program showed the page at: the page may go wherever it may.
    void SetHome(const std::wstring& address) { home_ = address; }
    // The control's own browser: the events of any other one are those of a frame inside it.
    void SetTopBrowser(IUnknown* browser);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer** container) override;
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (shared by the in-place site and the frame)
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IOleInPlaceUIWindow and IOleInPlaceFrame: the host has no menus, tools or status line.
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: the browser's events (DWebBrowserEvents2)
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // The host window is going: no more calls back into it.
    void Disconnect();

private:
    ~WebHostSite();
    void OnBeforeNavigate(DISPPARAMS& params);
    void OnArrival(DISPPARAMS& params);
    void OnNewWindow(DISPPARAMS& params);
    void OnDownload(DISPPARAMS& params);
    bool IsTopBrowser(const VARIANT& browser) const;
    // Stopped at the control; opened in the user's browser when the rule says so.
    void Redirect(PageEvent event, const std::wstring& address, VARIANT_BOOL* cancel);

    LONG references_ = 1;
    HWND host_;
    WebHostEvents events_;
    std::wstring home_;
    IUnknown* topBrowser_ = nullptr;  // held
    // The last address the page was let go to: a download that follows is that address.
    std::wstring allowed_;
};

}  // namespace glyphard
