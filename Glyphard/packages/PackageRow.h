#pragma once
// What one row of the package list shows.

#include <string>

#include "library/FontInfo.h"

// Single fonts of the catalogue ("낱개폰트" and the "3년 라이선스..." groups) are listed one by
// one under their face name; everything else under its package name.
std::wstring PackageRowName(const _FontInfo& record);
