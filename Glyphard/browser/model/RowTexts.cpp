#include "Glyphard/browser/model/RowTexts.h"

void RowTexts::Clear() {
    chars_.clear();
    spans_.clear();
}

std::size_t RowTexts::Add(std::initializer_list<std::wstring_view> texts) {
    const std::size_t row = Rows();
    spans_.resize(spans_.size() + static_cast<std::size_t>(columns_), Span{0, 0});
    Write(row * static_cast<std::size_t>(columns_), texts);
    return row;
}

void RowTexts::Replace(std::size_t row, std::initializer_list<std::wstring_view> texts) {
    // The old texts stay in the buffer unused until the list is cleared: rows change rarely.
    if (row < Rows()) Write(row * static_cast<std::size_t>(columns_), texts);
}

void RowTexts::Write(std::size_t firstSpan, std::initializer_list<std::wstring_view> texts) {
    std::size_t column = 0;
    for (std::wstring_view text : texts) {
        if (column == static_cast<std::size_t>(columns_)) break;
        // The start is the buffer's length before the append on the next line, so the order
        // matters.
        spans_[firstSpan + column] = Span{static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(text.size())};
        chars_.append(text);
        ++column;
    }
    // On Replace this also clears spans left from the row's old texts.
    for (; column < static_cast<std::size_t>(columns_); ++column) spans_[firstSpan + column] = Span{0, 0};
}

std::wstring_view RowTexts::Text(std::size_t row, int column) const {
    if (row >= Rows() || column < 0 || column >= columns_) return {};
    // With 3 columns, row 2 column 1 is span 2 * 3 + 1 = 7.
    const Span span = spans_[row * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
    return std::wstring_view(chars_).substr(span.start, span.length);
}
