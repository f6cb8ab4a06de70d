#pragma once
// Default values of the registry settings and of the profile file "Config.cfg".

#include <cstdint>
#include <string_view>

namespace common {

// Registry values of the program's key; each is used when the value is missing.
inline constexpr wchar_t kDefaultFirst2[] = L"Yes";
inline constexpr wchar_t kDefaultUpdateYN[] = L"Yes";
inline constexpr wchar_t kDefaultBmpCrate[] = L"No";
inline constexpr wchar_t kDefaultHanvaFontURL[] = L"https://www.hanvara.example";
inline constexpr wchar_t kDefaultGlyphardURL[] = L"https://service.glyphard.example";
inline constexpr wchar_t kDefaultUpdateURL[] = L"https://service.glyphard.example/update2/";
static_assert(std::wstring_view(kDefaultUpdateURL) ==
              std::wstring_view(L"https://service.glyphard.example/update2/") &&
              std::wstring_view(kDefaultUpdateURL).starts_with(kDefaultGlyphardURL),
              "the default update address is the default service root followed by /update2/");
inline constexpr wchar_t kDefaultUpdatePermission[] = L"all";
inline constexpr wchar_t kDefaultAutoLogin[] = L"0";
inline constexpr wchar_t kDefaultSortAscending[] = L"0";
inline constexpr wchar_t kDefaultUserId[] = L"";
// "UpdateFileLimitMB" when missing or not a positive number: far above any program file.
inline constexpr std::uint64_t kDefaultUpdateFileCap = 256ull << 20;
// Font files are fetched as "%ls%ls" of this folder and the file name, hence the slash.
inline constexpr wchar_t kDefaultFontFileURL[] = L"https://files.glyphard.example/fonts/";

// Caps in bytes when "FontFileLimitMB", "ArchiveLimitMB" or "ArchiveUnpackLimitMB" is missing:
// far above any real font or package, far below what would fill a system drive.
inline constexpr std::uint64_t kDefaultFontFileCap = 256ull << 20;
inline constexpr std::uint64_t kDefaultArchiveCap = 1024ull << 20;
inline constexpr std::uint64_t kDefaultArchiveUnpackCap = 2048ull << 20;

// The maker's sites behind the main window's link buttons (fixed, not settings).
inline constexpr wchar_t kCompanionPageURL[] = L"https://www.hanvara.example/scriblet";  // 1103
inline constexpr wchar_t kTypographySiteURL[] = L"https://type.hanvara.example";        // 1120
inline constexpr wchar_t kCorporateSiteURL[] = L"https://corp.hanvara.example";         // 1121
inline constexpr wchar_t kMakerBlogURL[] = L"https://blog.hanvara.example";             // 1122
inline constexpr wchar_t kLetteringBlogURL[] = L"https://lettering.hanvara.example";    // 1123

// Keys of "Config.cfg", section "General".
inline constexpr int kDefaultAutoStart = 1;
inline constexpr int kDefaultAlwaysOnTop = 0;
inline constexpr int kDefaultTrayStart = 0;
inline constexpr int kDefaultFontPreview = 0;
inline constexpr int kDefaultActiveType = 0;
inline constexpr int kDefaultPingIntervalSeconds = 300;
inline constexpr int kDefaultLog = 0;

}  // namespace common
