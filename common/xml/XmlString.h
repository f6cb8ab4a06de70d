#pragma once
// The text of a node's name or value. Inside a tree its characters live in the tree's arena;
// a string made outside a tree (a root's own name, a copy) owns a heap buffer. It reads like a
// std::wstring_view, converts to std::wstring, and is assigned from any wide text.
//
// Assigning a text that fits reuses the storage; a longer one takes new storage from the arena
// (the old piece is released with the tree).

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace common {

class XmlArena;

class XmlString {
public:
    static constexpr std::size_t npos = std::wstring_view::npos;

    XmlString() noexcept = default;
    XmlString(const wchar_t* text) { Assign(text ? std::wstring_view(text) : std::wstring_view()); }
    XmlString(std::wstring_view text) { Assign(text); }
    XmlString(const std::wstring& text) { Assign(text); }
    XmlString(const XmlString& other) { Assign(other.view()); }
    XmlString(XmlString&& other) noexcept;
    ~XmlString() { ReleaseHeap(); }

    XmlString& operator=(const XmlString& other) {
        if (this != &other) Assign(other.view());
        return *this;
    }
    XmlString& operator=(XmlString&& other) noexcept;
    XmlString& operator=(std::wstring_view text) {
        Assign(text);
        return *this;
    }
    XmlString& operator=(const std::wstring& text) {
        Assign(text);
        return *this;
    }
    XmlString& operator=(const wchar_t* text) {
        Assign(text ? std::wstring_view(text) : std::wstring_view());
        return *this;
    }

    void assign(std::wstring_view text) { Assign(text); }
    void clear() noexcept {
        size_ = 0;
        if (capacity_ != 0) {
            data_[0] = 0;
        } else {
            data_ = empty_;  // shared text is never written
        }
    }

    std::wstring_view view() const noexcept { return {data_, size_}; }
    std::wstring str() const { return std::wstring(data_, size_); }
    operator std::wstring_view() const noexcept { return view(); }
    operator std::wstring() const { return str(); }

    const wchar_t* c_str() const noexcept { return data_; }
    const wchar_t* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t length() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const wchar_t* begin() const noexcept { return data_; }
    const wchar_t* end() const noexcept { return data_ + size_; }
    wchar_t operator[](std::size_t i) const noexcept { return data_[i]; }
    wchar_t front() const noexcept { return data_[0]; }
    wchar_t back() const noexcept { return data_[size_ - 1]; }

    std::size_t find(std::wstring_view text, std::size_t from = 0) const noexcept { return view().find(text, from); }
    std::size_t find(wchar_t c, std::size_t from = 0) const noexcept { return view().find(c, from); }
    std::size_t find_first_of(std::wstring_view set, std::size_t from = 0) const noexcept {
        return view().find_first_of(set, from);
    }
    std::size_t find_first_not_of(std::wstring_view set, std::size_t from = 0) const noexcept {
        return view().find_first_not_of(set, from);
    }
    std::wstring_view substr(std::size_t from, std::size_t count = npos) const { return view().substr(from, count); }

    // For the tree: texts of nodes made in an arena take their storage from it.
    void UseArena(XmlArena* arena) noexcept {
        if (arena_ == arena) return;
        if (size_ == 0 && capacity_ == 0) {
            arena_ = arena;
        } else {
            ChangeArena(arena);
        }
    }
    // Reads a NUL-terminated text that others share (a tree's element names); the first
    // assignment gives the string storage of its own.
    void Share(const wchar_t* text, std::size_t size) noexcept {
        ReleaseHeap();
        data_ = const_cast<wchar_t*>(text);
        size_ = static_cast<std::uint32_t>(size);
        capacity_ = 0;
    }
    // Room for `capacity` units to be written in place; SetSize ends the text.
    wchar_t* Reserve(std::size_t capacity);
    void SetSize(std::size_t size) noexcept {
        size_ = static_cast<std::uint32_t>(size);
        if (capacity_ != 0) data_[size_] = 0;
    }

    // One overload per kind of wide text, so that no comparison needs a choice of conversions.
    friend bool operator==(const XmlString& a, const XmlString& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const XmlString& a, std::wstring_view b) noexcept { return a.view() == b; }
    friend bool operator==(const XmlString& a, const std::wstring& b) noexcept { return a.view() == b; }
    friend bool operator==(const XmlString& a, const wchar_t* b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const XmlString& a, const XmlString& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const XmlString& a, std::wstring_view b) noexcept {
        return a.view() <=> b;
    }
    friend std::strong_ordering operator<=>(const XmlString& a, const std::wstring& b) noexcept {
        return a.view() <=> std::wstring_view(b);
    }
    friend std::strong_ordering operator<=>(const XmlString& a, const wchar_t* b) noexcept {
        return a.view() <=> std::wstring_view(b);
    }

    friend std::wstring operator+(const XmlString& a, std::wstring_view b) { return Join(a.view(), b); }
    friend std::wstring operator+(const XmlString& a, const std::wstring& b) { return Join(a.view(), b); }
    friend std::wstring operator+(const XmlString& a, const wchar_t* b) { return Join(a.view(), b); }
    friend std::wstring operator+(const XmlString& a, wchar_t b) { return Join(a.view(), {&b, 1}); }
    friend std::wstring operator+(const XmlString& a, const XmlString& b) { return Join(a.view(), b.view()); }
    friend std::wstring operator+(std::wstring_view a, const XmlString& b) { return Join(a, b.view()); }
    friend std::wstring operator+(const std::wstring& a, const XmlString& b) { return Join(a, b.view()); }
    friend std::wstring operator+(const wchar_t* a, const XmlString& b) { return Join(a, b.view()); }
    friend std::wstring operator+(wchar_t a, const XmlString& b) { return Join({&a, 1}, b.view()); }

    // UTF-8, for test diagnostics.
    friend std::ostream& operator<<(std::ostream& out, const XmlString& text);

private:
    static std::wstring Join(std::wstring_view a, std::wstring_view b);
    void Assign(std::wstring_view text);
    void ReleaseHeap() noexcept;
    void ChangeArena(XmlArena* arena) noexcept;
    bool OwnsHeap() const noexcept { return capacity_ != 0 && arena_ == nullptr; }

    static wchar_t empty_[1];
    wchar_t* data_ = empty_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;  // units that fit before the terminating NUL; 0: shared, read-only text
    XmlArena* arena_ = nullptr;
};

}  // namespace common
