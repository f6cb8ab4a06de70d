#pragma once
// Starts GDI+ for the lifetime of the object. Sessions nest: GDI+ counts them.

#include <windows.h>
#include <objidl.h>  // GDI+ needs the COM types that WIN32_LEAN_AND_MEAN leaves out
// GDI+ headers need min/max, which NOMINMAX hides.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

namespace winkit {

class GdiPlusSession {
public:
    GdiPlusSession() {
        Gdiplus::GdiplusStartupInput input;
        ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiPlusSession() {
        if (ok_) Gdiplus::GdiplusShutdown(token_);
    }
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;

    bool ok() const noexcept { return ok_; }
    ULONG_PTR token() const noexcept { return token_; }

private:
    ULONG_PTR token_ = 0;
    bool ok_ = false;
};

}  // namespace winkit
