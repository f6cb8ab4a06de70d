#pragma once
// Element names of one parse, stored once each in the tree: a document repeats a handful of
// names thousands of times, and every element then shares its name instead of copying it.

#include <cstdint>
#include <string_view>
#include <vector>

namespace common {

class XmlNode;

class XmlNameTable {
public:
    // The stored copy of `name` in `tree`'s memory (NUL-terminated), or nullptr for a name too
    // long to be worth sharing.
    const wchar_t* Intern(std::wstring_view name, XmlNode& tree);

private:
    struct Slot {
        const wchar_t* text = nullptr;
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
    };

    static std::uint32_t Hash(std::wstring_view name);
    void Grow();

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace common
