#pragma once
// The bytes of one log line: "[YYYY-MM-DD hh:mm:ss] " + message + line break, with secrets
// masked, every line break as CR LF and the text in code page 949.

#include <string>
#include <string_view>

namespace glyphard {

struct LogTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

std::string EncodeLogLine(const LogTime& time, std::wstring_view message);

}  // namespace glyphard
