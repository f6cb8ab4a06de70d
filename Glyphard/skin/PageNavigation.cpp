#include "Glyphard/skin/PageNavigation.h"

#include "common/net/WebAddress.h"
#include "common/net/WebOrigin.h"
#include "common/text/IgnoreCase.h"

using common::EqualsIgnoreCase;
using common::IsWebAddress;
using common::SameWebOrigin;
using common::StartsWithIgnoreCase;

namespace glyphard {

namespace {

// An empty page, or the current page's own script: nothing is fetched from anywhere.
bool StaysOnThePage(std::wstring_view address) {
    return EqualsIgnoreCase(address, L"about:blank") || StartsWithIgnoreCase(address, L"javascript:");
}

}  // namespace

PageAction DecidePageEvent(PageEvent event, std::wstring_view address, std::wstring_view home) {
    switch (event) {
    case PageEvent::kNavigation:
    case PageEvent::kFrameNavigation:
    case PageEvent::kArrival:
        if (StaysOnThePage(address) || SameWebOrigin(address, home)) return PageAction::kAllow;
        // A frame of another address would open windows nobody asked for.
        if (event == PageEvent::kNavigation && IsWebAddress(address)) return PageAction::kOpenOutside;
        return PageAction::kRefuse;
    case PageEvent::kNewWindow:
    case PageEvent::kDownload:
        return IsWebAddress(address) ? PageAction::kOpenOutside : PageAction::kRefuse;
    }
    return PageAction::kRefuse;
}

}  // namespace glyphard
