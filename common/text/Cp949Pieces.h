#pragma once
// Code page 949 for UTF-16 text that arrives in pieces, giving the bytes the whole text would:
// a surrogate pair split between two pieces is converted as the pair it is.

#include <string>
#include <string_view>

namespace common {

class WidePiecesToCp949 {
public:
    // Appends the bytes of the piece, but for a high surrogate at its end, which waits.
    void Append(std::wstring_view piece, std::string& bytes);
    // Appends what still waits, once the text has ended.
    void Finish(std::string& bytes);

private:
    wchar_t carried_ = 0;
};

}  // namespace common
