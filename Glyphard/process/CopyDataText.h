#pragma once
// The package path another program sends with WM_COPYDATA: code page 949 text that should end
// with a zero. The sender's byte count bounds the text; a missing terminator does not make the
// reader run past it.

#include <string>
#include <string_view>

namespace glyphard {

// The text up to the first zero byte or the end of `bytes`, in UTF-16.
std::wstring TextFromCopyData(std::string_view bytes);

}  // namespace glyphard
