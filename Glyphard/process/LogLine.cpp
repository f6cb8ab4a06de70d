#include "Glyphard/process/LogLine.h"

#include <cwchar>

#include "common/log/Log.h"
#include "common/text/TextConversion.h"

using common::RedactSecrets;
using common::WideToCp949;

namespace glyphard {

std::string EncodeLogLine(const LogTime& time, std::wstring_view message) {
    wchar_t stamp[64] = {};
    std::swprintf(stamp, sizeof stamp / sizeof stamp[0], L"[%04d-%02d-%02d %02d:%02d:%02d] ", time.year,
                  time.month, time.day, time.hour, time.minute, time.second);

    // A caller that forgets to mask a password or session ID still never reaches the file.
    std::wstring line = stamp;
    line += RedactSecrets(message);
    line += L'\n';

    std::wstring crlf;
    crlf.reserve(line.size() + 8);
    for (wchar_t c : line) {
        if (c == L'\n') crlf += L'\r';
        crlf += c;
    }
    return WideToCp949(crlf);
}

}  // namespace glyphard
