#pragma once
// Names of the values of the program's registry key (kRegistryKey in AppFileNames.h).

namespace common {

inline constexpr wchar_t kFirst2Value[] = L"First2";
inline constexpr wchar_t kUpdateYNValue[] = L"UpdateYN";
inline constexpr wchar_t kBmpCrateValue[] = L"BMP_CRATE";
inline constexpr wchar_t kHanvaFontURLValue[] = L"HanvaFontURL";
inline constexpr wchar_t kGlyphardURLValue[] = L"GlyphardURL";
inline constexpr wchar_t kUpdateURLValue[] = L"UpdateURL";
inline constexpr wchar_t kUpdatePermissionValue[] = L"UpdatePermission";
inline constexpr wchar_t kAutoLoginValue[] = L"AutoLogin";
inline constexpr wchar_t kSortAscendingValue[] = L"SortAscending";
inline constexpr wchar_t kUserIdValue[] = L"ID";
inline constexpr wchar_t kAppPathValue[] = L"AppPath";
inline constexpr wchar_t kFontFileURLValue[] = L"FontFileURL";
// The largest file of an update release, in MiB (HKEY_LOCAL_MACHINE only: the updater writes
// what it downloads into the program folder with the program's rights).
inline constexpr wchar_t kUpdateFileLimitValue[] = L"UpdateFileLimitMB";

// Caps in MiB on what the service may make the program write: one font file, one package
// archive, and all the files one archive unpacks to.
inline constexpr wchar_t kFontFileLimitValue[] = L"FontFileLimitMB";
inline constexpr wchar_t kArchiveLimitValue[] = L"ArchiveLimitMB";
inline constexpr wchar_t kArchiveUnpackLimitValue[] = L"ArchiveUnpackLimitMB";

// Read by both programs, written by neither: the SHA-256 thumbprints of the publishers whose
// signature a downloaded program file must carry (HKEY_LOCAL_MACHINE only).
inline constexpr wchar_t kTrustedPublisherValue[] = L"TrustedPublisher";

}  // namespace common
