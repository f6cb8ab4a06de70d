#pragma once
// Code page conversions, the one text service the core needs from the platform.
// Windows: WideCharToMultiByte/MultiByteToWideChar. Host: iconv. Wide text is UTF-16 code units.

#include <string>
#include <string_view>

namespace common {

// Characters code page 949 cannot hold become its default character ("?"); never fails.
std::string WideToCp949(std::wstring_view text);
std::wstring Cp949ToWide(std::string_view bytes);
// The same conversion appended to `bytes`, whose memory is reused from call to call.
void AppendWideToCp949(std::wstring_view text, std::string& bytes);

// The thread's ANSI code page (code page 949 on the host build).
std::string WideToAnsi(std::wstring_view text);
std::wstring AnsiToWide(std::string_view bytes);

std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view bytes);

}  // namespace common
