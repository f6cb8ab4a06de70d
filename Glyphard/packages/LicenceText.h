#pragma once
// The package's licence text ("license.txt") as the licence dialog shows it: every line followed
// by a carriage return and line feed.

#include <string>
#include <string_view>

// The largest licence read; a longer file is shown up to here.
inline constexpr std::size_t kLicenceTextLimit = 1024 * 1024;

// Bytes of a text file: UTF-16 or UTF-8 with their byte order marks, UTF-8 without one when the
// bytes are valid UTF-8, otherwise code page 949 (the code page of the package's documents).
std::wstring DecodeLicenceText(std::string_view bytes);

// The decoded file with its line breaks (CR LF, LF or CR) as CR LF after every line; empty text
// for a missing file.
std::wstring ReadLicenceText(const std::wstring& path);
