#include "winkit/LastResort.h"

#include <string>

#include "common/log/Log.h"

using common::WriteLog;

namespace winkit {

void ReportEscapedException(const char* where, const char* what) noexcept {
    try {
        // Both texts are ASCII (a place name and a library's message); widened byte by byte.
        std::wstring place(where, where + std::char_traits<char>::length(where));
        std::wstring text = what != nullptr ? std::wstring(what, what + std::char_traits<char>::length(what)) : L"unknown";
        WriteLog(L"[ERROR][%ls] unexpected exception (%ls); the program goes on", place.c_str(), text.c_str());
    } catch (...) {
        // Nothing more can be done without memory.
    }
}

}  // namespace winkit
