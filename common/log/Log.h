#pragma once
// WriteLog formats a line and hands it to the sink the program installed. The main program
// installs the log file; the updater and the library install none, so their lines go nowhere.

#include <string>
#include <string_view>

namespace common {

// printf-style wide format; wide string arguments use %ls on every platform.
void WriteLog(const wchar_t* format, ...);

// The sink receives the message (cut to 4,095 characters), without time stamp or line break.
using LogSink = void (*)(std::wstring_view message);
void SetLogSink(LogSink sink);

// Masks values that must never reach a log line: "name=value" pairs of secret names
// (password, pwd, passwd, sessionid, ...) and the text of <Password>/<SESSIONID> elements.
std::wstring RedactSecrets(std::wstring_view text);
// A fixed mask for a secret a caller wants to mention without showing it.
std::wstring MaskSecret(std::wstring_view secret);

}  // namespace common
