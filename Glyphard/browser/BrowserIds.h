#pragma once
// Identifiers of the main window's font page controls and of the font list's menu commands
// (template 102).

namespace glyphard::browser_ids {

inline constexpr int kFontList = 1002;
inline constexpr int kPackageList = 1007;
inline constexpr int kPreviewText = 1023;
inline constexpr int kSearchText = 1025;
inline constexpr int kGroupTree = 1031;
inline constexpr int kSizeUnit = 1068;
inline constexpr int kPreviewSize = 1076;
inline constexpr int kSwitchAll = 1110;
inline constexpr int kSearchButton = 1116;
inline constexpr int kTextColour = 1118;
inline constexpr int kBackColour = 1119;
inline constexpr int kListLayout = 1127;
inline constexpr int kSizeDown = 1129;
inline constexpr int kSizeUp = 1130;

// The font list's right-click menu.
inline constexpr int kSwitchSelectedOn = 32781;
inline constexpr int kSwitchSelectedOff = 32782;
inline constexpr int kSwitchAllRowsOn = 32783;
inline constexpr int kSwitchAllRowsOff = 32784;
inline constexpr int kCharacterMap = 32786;
inline constexpr int kReloadFont = 32787;

}  // namespace glyphard::browser_ids
