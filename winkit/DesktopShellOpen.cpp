/*
 * Asks the process that owns the desktop to open a web address, so that the browser is not started
 * from this process. OpenThroughDesktopShell checks the address and sets up COM, DesktopShell
 * walks from the list of shell windows to the desktop's application object, and ShellExecute is
 * then called on that object. Small holder classes release what each step obtained, whichever step
 * fails.
 */
#include "winkit/DesktopShellOpen.h"

#include <windows.h>
#include <exdisp.h>
#include <oleauto.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>

#include "winkit/ComApartment.h"
#include "common/net/WebAddress.h"

namespace winkit {

namespace {

// Releases the interface it holds once.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    // For calls that hand back a reference. The holder must still be empty, because a pointer
    // already in it would be overwritten without a Release.
    Interface** put() { return &pointer_; }
    void** putVoid() { return reinterpret_cast<void**>(&pointer_); }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

// Clearing at the end frees what the value owns by then, such as a BSTR; one that is never filled
// stays VT_EMPTY.
class Variant {
public:
    Variant() { ::VariantInit(&value_); }
    ~Variant() { ::VariantClear(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    VARIANT* get() { return &value_; }

private:
    VARIANT value_;
};

// The shell of the desktop's own process (Shell.Application as the desktop's view offers it).
bool DesktopShell(ComRef<IShellDispatch2>& shell, DWORD& process) {
    ComRef<IShellWindows> windows;
    if (FAILED(::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                  windows.putVoid()))) {
        return false;
    }
    Variant desktop;
    V_VT(desktop.get()) = VT_I4;
    V_I4(desktop.get()) = CSIDL_DESKTOP;
    Variant root;
    long window = 0;
    ComRef<IDispatch> found;
    // S_FALSE is a success code that means no window was found, so the result is compared with
    // S_OK instead of tested with FAILED.
    if (windows->FindWindowSW(desktop.get(), root.get(), SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, found.put()) != S_OK ||
        !found) {
        return false;
    }
    ComRef<IServiceProvider> services;
    ComRef<IShellBrowser> browser;
    ComRef<IShellView> view;
    ComRef<IDispatch> background;
    ComRef<IShellFolderViewDual> folderView;
    ComRef<IDispatch> application;
    // Each step uses the interface gained in an earlier one, and the chain stops at the first
    // failure, so a null pointer from a failed step is not followed.
    if (FAILED(found->QueryInterface(IID_IServiceProvider, services.putVoid())) ||
        FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.putVoid())) ||
        FAILED(browser->QueryActiveShellView(view.put())) || !view ||
        FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.putVoid())) ||
        FAILED(background->QueryInterface(IID_IShellFolderViewDual, folderView.putVoid())) ||
        FAILED(folderView->get_Application(application.put())) || !application ||
        FAILED(application->QueryInterface(IID_IShellDispatch2, shell.putVoid()))) {
        return false;
    }
    // Stays 0 if the window's process cannot be found; the caller then skips the foreground
    // permission.
    process = 0;
    ::GetWindowThreadProcessId(reinterpret_cast<HWND>(static_cast<LONG_PTR>(window)), &process);
    return true;
}

}  // namespace

bool OpenThroughDesktopShell(const std::wstring& address) {
    if (!common::IsWebAddress(address)) return false;
    // Declared before the COM holders and therefore destroyed after them: interfaces must be
    // released before CoUninitialize runs.
    ComApartment apartment;
    ComRef<IShellDispatch2> shell;
    DWORD process = 0;
    if (!DesktopShell(shell, process)) return false;
    BSTR file = ::SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
    if (file == nullptr) return false;
    Variant arguments;
    Variant folder;
    Variant operation;
    V_VT(operation.get()) = VT_BSTR;
    // This string belongs to the Variant, which frees it, while `file` is a plain BSTR and is
    // freed by hand after the call.
    V_BSTR(operation.get()) = ::SysAllocString(L"open");
    Variant show;
    V_VT(show.get()) = VT_I4;
    V_I4(show.get()) = SW_SHOWNORMAL;
    // The browser the shell starts may take the foreground from this program.
    if (process != 0) ::AllowSetForegroundWindow(process);
    const HRESULT result = shell->ShellExecute(file, *arguments.get(), *folder.get(), *operation.get(), *show.get());
    ::SysFreeString(file);
    return SUCCEEDED(result);
}

}  // namespace winkit
