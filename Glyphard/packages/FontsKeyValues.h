#pragma once
// Values of the system's Fonts key that a package removal deletes by name (besides the value the
// registration engine removes for each font).

#include <string>

// "software\Microsoft\Windows NT\CurrentVersion\fonts", or on the older Windows family (the high
// bit of the system version set) "software\Microsoft\Windows\CurrentVersion\fonts".
const wchar_t* SystemFontsKeyPath();

// Deletes the machine-wide value `valueName`; a missing key or value is fine. With `fileName`
// given, the value is deleted only when its data names that file: the name comes from a package
// document and must not reach the value of another font.
void DeleteFontsKeyValue(const std::wstring& valueName, const std::wstring& fileName = {});

// True when `data` (a path or a bare file name) ends in the file `fileName`, letter case aside.
bool FontsValueNamesFile(const std::wstring& data, const std::wstring& fileName);
