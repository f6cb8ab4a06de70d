#pragma once
// ILogonTrigger of the Task Scheduler 2.0 interfaces, which the MinGW-w64 headers lack: the
// log-on trigger's delay and the user whose log-on fires it (empty: any user).

#include <windows.h>
#include <taskschd.h>

namespace glyphard {

// {72DADE38-FAE4-4B3E-BAF4-5D009AF02B1C}
inline constexpr IID kIidLogonTrigger = {0x72dade38, 0xfae4, 0x4b3e, {0xba, 0xf4, 0x5d, 0x00, 0x9a, 0xf0, 0x2b, 0x1c}};

struct ILogonTrigger : public ITrigger {
    virtual HRESULT STDMETHODCALLTYPE get_Delay(BSTR* delay) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Delay(BSTR delay) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_UserId(BSTR* user) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_UserId(BSTR user) = 0;
};

}  // namespace glyphard
