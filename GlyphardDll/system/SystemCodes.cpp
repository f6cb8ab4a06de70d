#include "GlyphardDll/system/SystemCodes.h"

#include "common/xml/ElementName.h"

using common::EqualsIgnoreCase;

int OsVersionCode(unsigned major, unsigned minor, bool workstation) {
    if (major == 5 && minor <= 2) return static_cast<int>(minor) + 1;
    if (major == 6 && minor == 0) return workstation ? 4 : 5;
    if (major == 6 && minor == 1) return workstation ? 6 : 5;
    return 0;
}

int ProcessorTypeCode(std::wstring_view architecture) {
    constexpr struct {
        std::wstring_view name;
        int code;
    } kArchitectures[] = {{L"x86", 1}, {L"amd64", 2}, {L"ia64", 3}};
    for (const auto& known : kArchitectures) {
        if (EqualsIgnoreCase(architecture, known.name)) return known.code;
    }
    return 0;
}
