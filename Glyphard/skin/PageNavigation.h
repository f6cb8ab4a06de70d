#pragma once
// What an embedded page of the service may do inside the program, which runs elevated: it stays
// within the service's own address (the scheme, host and port of the address the program showed
// it at). A link elsewhere, a new window and a download go to the user's browser instead; what is
// neither a web address nor the page's own script goes nowhere. Free of windows: the page host
// asks it at each event of the browser control.

#include <string_view>

namespace glyphard {

enum class PageEvent {
    kNavigation,       // the page is about to go to an address
    kFrameNavigation,  // a frame inside the page is
    kArrival,          // the page has arrived at an address (after any redirection)
    kNewWindow,        // the page asks for a window of its own
    kDownload,         // the address turned out to be a file to save
};

enum class PageAction {
    kAllow,        // the control goes on
    kOpenOutside,  // stopped here; the user's browser opens the address
    kRefuse,       // stopped; nothing opens (the page is left when it has already arrived)
};

// `home`: the address the program itself showed the page at.
PageAction DecidePageEvent(PageEvent event, std::wstring_view address, std::wstring_view home);

}  // namespace glyphard
