#pragma once
// The column texts of the font list's rows, kept by the list itself: the list view asks for a
// row's texts only when it shows them, so filling it costs one message per row instead of one
// per column. All texts share one buffer, so a row costs no allocation of its own.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class RowTexts {
public:
    explicit RowTexts(int columns) : columns_(columns) {}

    void Clear();
    std::size_t Rows() const noexcept { return columns_ > 0 ? spans_.size() / static_cast<std::size_t>(columns_) : 0; }
    // Appends a row and returns its index; missing columns are empty, extra ones are ignored.
    std::size_t Add(std::initializer_list<std::wstring_view> texts);
    // Gives row `row` new texts (rows that do not exist are left alone).
    void Replace(std::size_t row, std::initializer_list<std::wstring_view> texts);
    // Empty for a row or column that does not exist. Valid until the next Add, Replace or Clear.
    std::wstring_view Text(std::size_t row, int column) const;

private:
    struct Span {
        std::uint32_t start;
        std::uint32_t length;
    };
    void Write(std::size_t firstSpan, std::initializer_list<std::wstring_view> texts);

    int columns_;
    std::wstring chars_;        // every text, one after the other
    std::vector<Span> spans_;   // row * columns + column -> its text in chars_
};
