#pragma once
// The file version a program file's version resource declares (VS_FIXEDFILEINFO of RT_VERSION),
// read from the file's own bytes, and the rule that keeps an update from installing an older
// program over a newer one: a signed old program with a known flaw is still signed.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace common::trust {

using FileVersion = std::array<std::uint16_t, 4>;

// Up to `size` bytes of the file from `offset` (fewer at its end, none past it).
using ReadFileBytes = std::function<std::string(std::uint64_t offset, std::size_t size)>;

// The version of a PE file (32 or 64 bit) from the first version resource it carries; nothing
// when it is no PE file, has no version resource, or any offset in it points outside the file.
std::optional<FileVersion> ReadFileVersion(const ReadFileBytes& read);

// The offered program may not replace the installed one: the installed file declares a version
// and the offered one declares a lower one or none. An installed file without a version allows
// any offer.
bool IsOlderProgram(const std::optional<FileVersion>& offered, const std::optional<FileVersion>& installed);

// "1.8.0.10"; "없음" for no version.
std::wstring VersionText(const std::optional<FileVersion>& version);

}  // namespace common::trust
