#pragma once
// The program's version as its version resource gives it, for example "1.8.0.9".

#include <string>

namespace glyphard {

// Empty text when the resource is missing.
std::wstring ProgramVersionText();

}  // namespace glyphard
