/*
 * Keeps one copy of each distinct short name in a hash table with linear probing. Names are never
 * removed, so an empty slot proves a name absent. Slots point into the tree's memory, so a table
 * must serve one tree and not outlast its contents.
 */
#include "common/xml/XmlNameTable.h"

#include <cwchar>

#include "common/xml/XmlNode.h"

namespace common {

namespace {

constexpr std::size_t kLongestShared = 64;
constexpr std::size_t kFirstSlots = 64;  // a power of two

}  // namespace

// Names of one document are few and differ early or late: the length and three of their units
// tell them apart well enough, in constant time.
std::uint32_t XmlNameTable::Hash(std::wstring_view name) {
    if (name.empty()) return 0;
    const auto unit = [&name](std::size_t i) { return static_cast<std::uint32_t>(name[i]); };
    std::uint32_t hash = static_cast<std::uint32_t>(name.size()) * 0x9E3779B1u;
    hash ^= unit(0) * 0x85EBCA77u;
    // "abcde" and "axcde" hash alike (units 0, 2 and 4), so Intern must still compare whole names.
    hash ^= unit(name.size() / 2) * 0xC2B2AE3Du;
    hash ^= unit(name.size() - 1) * 0x27D4EB2Fu;
    return hash ^ (hash >> 15);
}

namespace {

bool SameUnits(const wchar_t* a, const wchar_t* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

void XmlNameTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    // Doubling keeps the size a power of two, which the mask needs.
    slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.text == nullptr) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].text != nullptr) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

const wchar_t* XmlNameTable::Intern(std::wstring_view name, XmlNode& tree) {
    if (name.size() > kLongestShared) return nullptr;
    // At most half the slots fill, so probing always meets an empty one: with 64 slots, the 33rd
    // name gives 66 > 64 and grows to 128. It must precede the mask, since growing moves every
    // position.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    for (; slots_[at].text != nullptr; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.hash == hash && slot.size == name.size() &&
            SameUnits(slot.text, name.data(), name.size())) {
            return slot.text;
        }
    }
    auto* text = static_cast<wchar_t*>(tree.AllocateInTree((name.size() + 1) * sizeof(wchar_t), alignof(wchar_t)));
    std::wmemcpy(text, name.data(), name.size());
    text[name.size()] = 0;
    slots_[at] = Slot{text, static_cast<std::uint32_t>(name.size()), hash};
    ++used_;
    return text;
}

}  // namespace common
