#include "common/text/Cp949Pieces.h"

#include "common/text/TextConversion.h"

namespace common {

namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void WidePiecesToCp949::Append(std::wstring_view piece, std::string& bytes) {
    if (piece.empty()) return;
    if (carried_ != 0) {
        const wchar_t pair[2] = {carried_, piece.front()};
        carried_ = 0;
        // Without a matching low half, the held unit is converted alone and the new piece stays
        // intact.
        const bool paired = IsLowSurrogate(piece.front());
        AppendWideToCp949(std::wstring_view(pair, paired ? 2 : 1), bytes);
        if (paired) piece.remove_prefix(1);
    }
    if (!piece.empty() && IsHighSurrogate(piece.back())) {
        carried_ = piece.back();
        piece.remove_suffix(1);
    }
    AppendWideToCp949(piece, bytes);
}

void WidePiecesToCp949::Finish(std::string& bytes) {
    if (carried_ != 0) AppendWideToCp949(std::wstring_view(&carried_, 1), bytes);
    carried_ = 0;
}

}  // namespace common
