#pragma once
// The maker's own typefaces that the package with code "3558" put into the system fonts folder:
// two families in six weights. Removing that package also removes those of these files that the
// library's record shows it copied there, and the Fonts key values that hold their paths.

#include <array>

inline constexpr wchar_t kMakerTypefacePackageCode[] = L"3558";

struct MakerTypeface {
    const wchar_t* fileName;   // in the system fonts folder
    const wchar_t* valueName;  // in the system Fonts key
};

inline constexpr std::array<MakerTypeface, 12> kMakerTypefaces{{
    {L"HanvaMyungjo-Thin.ttf", L"한바명조 Thin (TrueType)"},
    {L"HanvaMyungjo-Light.ttf", L"한바명조 Light (TrueType)"},
    {L"HanvaMyungjo-Regular.ttf", L"한바명조 Regular (TrueType)"},
    {L"HanvaMyungjo-Medium.ttf", L"한바명조 Medium (TrueType)"},
    {L"HanvaMyungjo-Bold.ttf", L"한바명조 Bold (TrueType)"},
    {L"HanvaMyungjo-Heavy.ttf", L"한바명조 Heavy (TrueType)"},
    {L"HanvaGothic-Thin.ttf", L"한바고딕 Thin (TrueType)"},
    {L"HanvaGothic-Light.ttf", L"한바고딕 Light (TrueType)"},
    {L"HanvaGothic-Regular.ttf", L"한바고딕 Regular (TrueType)"},
    {L"HanvaGothic-Medium.ttf", L"한바고딕 Medium (TrueType)"},
    {L"HanvaGothic-Bold.ttf", L"한바고딕 Bold (TrueType)"},
    {L"HanvaGothic-Heavy.ttf", L"한바고딕 Heavy (TrueType)"},
}};
