#include "common/xml/XmlString.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "common/xml/XmlArena.h"

namespace common {

wchar_t XmlString::empty_[1] = {0};

XmlString::XmlString(XmlString&& other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_), arena_(other.arena_) {
    // The source keeps its arena_; capacity_ 0 stops its destructor from freeing the buffer now
    // held here.
    other.data_ = empty_;
    other.size_ = 0;
    other.capacity_ = 0;
}

XmlString& XmlString::operator=(XmlString&& other) noexcept {
    if (this == &other) return *this;
    if (arena_ == other.arena_) {
        // Same owner of the storage (the same tree, or both on the heap): the buffers can trade places.
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    } else {
        // Trading across owners would leave a heap buffer that nobody frees, or run delete[] on
        // arena memory, so the text is copied.
        Assign(other.view());
    }
    return *this;
}

void XmlString::ChangeArena(XmlArena* arena) noexcept {
    // Only an empty string changes its owner: the node that holds it is being placed in a tree.
    if (size_ == 0) {
        ReleaseHeap();
        data_ = empty_;
        capacity_ = 0;
        arena_ = arena;
    }
}

wchar_t* XmlString::Reserve(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("XmlString");
    if (capacity <= capacity_) return data_;
    wchar_t* storage = arena_ != nullptr
                           ? static_cast<wchar_t*>(arena_->Allocate((capacity + 1) * sizeof(wchar_t), alignof(wchar_t)))
                           : new wchar_t[capacity + 1];
    // Released only once the allocation has succeeded, so a throw leaves the old text intact. That
    // text is not carried over to the new storage.
    ReleaseHeap();
    data_ = storage;
    capacity_ = static_cast<std::uint32_t>(capacity);
    size_ = 0;
    data_[0] = 0;
    return data_;
}

void XmlString::Assign(std::wstring_view text) {
    if (text.empty()) {
        clear();
        return;
    }
    // The text may be a part of this very string; copy it before the storage changes.
    if (text.size() > capacity_ && text.data() >= data_ && text.data() < data_ + size_) {
        // Shared text gets here because its capacity_ is 0: assigning 3 units of a shared 5-unit
        // name to itself gives 3 > 0.
        const std::wstring copy(text);
        Assign(copy);
        return;
    }
    wchar_t* target = Reserve(text.size());
    // A part that fits moves within its own buffer, where source and target may overlap.
    std::memmove(target, text.data(), text.size() * sizeof(wchar_t));
    SetSize(text.size());
}

void XmlString::ReleaseHeap() noexcept {
    if (OwnsHeap()) delete[] data_;
}

std::wstring XmlString::Join(std::wstring_view a, std::wstring_view b) {
    std::wstring joined;
    joined.reserve(a.size() + b.size());
    joined.append(a);
    joined.append(b);
    return joined;
}

std::ostream& operator<<(std::ostream& out, const XmlString& text) {
    std::string utf8;
    const std::wstring_view units = text.view();
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto code = static_cast<std::uint32_t>(units[i]);
        // A surrogate pair joins into one code point: D83D DE00 gives 10000 + F400 + 200 = 1F600
        // (hex). A surrogate without its partner takes the three-byte form below.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size()) {
            const auto low = static_cast<std::uint32_t>(units[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out << '"' << utf8 << '"';
}

}  // namespace common
