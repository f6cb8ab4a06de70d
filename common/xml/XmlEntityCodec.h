#pragma once
// Fast forms of the reference table operations for the parser and the writer: the table is
// looked at once, so that runs of ordinary text are copied in bulk.

#include <array>
#include <string>
#include <string_view>

#include "common/xml/XmlNode.h"

namespace common {

// Writes values: every table character becomes its reference and, when an escape character is
// given, that character is doubled, so that the reader gives back exactly the value written.
class XmlEntityEncoder {
public:
    XmlEntityEncoder(const XmlEntityTable* table, wchar_t escape);
    XmlEntityEncoder(const XmlEntityEncoder&) = delete;
    XmlEntityEncoder& operator=(const XmlEntityEncoder&) = delete;

    void Append(std::wstring_view text, std::wstring& out) const;
    std::size_t EncodedLength(std::wstring_view text) const;

private:
    // What to write for `c`; false when it is written as it is.
    bool ReplacementFor(wchar_t c, std::wstring_view& replacement) const;

    const XmlEntityTable* table_;
    std::array<std::wstring_view, 128> asciiReplacements_{};
    std::array<bool, 128> replaced_{};
    bool hasWideEntries_ = false;
    wchar_t escape_;
    wchar_t doubledEscape_[2];
};

class XmlEntityDecoder {
public:
    explicit XmlEntityDecoder(const XmlEntityTable& table);
    // Decodes the `length` units at `text` in place (the text never grows); returns the new length.
    std::size_t DecodeInPlace(wchar_t* text, std::size_t length) const;
    std::wstring Decode(std::wstring_view text) const;
    // The one unit every reference starts with ('&' for the usual table), or 0.
    wchar_t OnlyStart() const { return onlyStart_; }

private:
    bool CanStartReference(wchar_t c) const;
    // Number of units a reference starting at text[at] covers and its character, or 0.
    std::size_t MatchAt(std::wstring_view text, std::size_t at, wchar_t& character) const;

    const XmlEntityTable& table_;
    std::array<bool, 128> asciiStarts_{};
    bool hasWideStarts_ = false;
    wchar_t onlyStart_ = 0;  // the one unit every reference starts with ('&'), or 0
    // Offset of the first unit that can start a reference, or `length`.
    std::size_t FirstStart(const wchar_t* text, std::size_t length) const;
};

}  // namespace common
