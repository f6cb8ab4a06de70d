#include "XmlNameTable.h"

#include <cwchar>

#include "XmlNode.h"

namespace {

constexpr std::size_t kLongestShared = 64;
constexpr std::size_t kFirstSlots = 64;  // a power of two

}  // namespace

std::uint32_t XmlNameTable::Hash(std::wstring_view name) {
    std::uint32_t hash = 2166136261u;
    for (wchar_t unit : name) hash = (hash ^ static_cast<std::uint32_t>(unit)) * 16777619u;
    return hash;
}

void XmlNameTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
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
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    for (; slots_[at].text != nullptr; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.hash == hash && slot.size == name.size() &&
            std::wmemcmp(slot.text, name.data(), name.size()) == 0) {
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
