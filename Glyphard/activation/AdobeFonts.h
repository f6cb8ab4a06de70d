#pragma once

namespace glyphard::activation {

// The package whose fonts go to the shared font folder of Adobe's programs.

inline constexpr wchar_t kAdobePackageName[] = L"한바폰트 패키지_Adobe (한정판)";
inline constexpr wchar_t kAdobeFontFolder[] = L"C:\\Program Files\\Common Files\\Adobe\\Fonts";

}  // namespace glyphard::activation
