#include "Glyphard/process/CopyDataText.h"

#include "common/text/TextConversion.h"

using common::Cp949ToWide;

namespace glyphard {

std::wstring TextFromCopyData(std::string_view bytes) {
    const std::size_t end = bytes.find('\0');
    return Cp949ToWide(bytes.substr(0, end));
}

}  // namespace glyphard
