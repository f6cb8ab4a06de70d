#pragma once
// Fast forms of the reference table operations for the parser and the writer: the table is
// looked at once, so that runs of ordinary text are copied in bulk.

#include <array>
#include <string>
#include <string_view>

#include "XmlNode.h"

class XmlEntityEncoder {
public:
    explicit XmlEntityEncoder(const XmlEntityTable& table);
    void Append(std::wstring_view text, std::wstring& out) const;
    std::size_t EncodedLength(std::wstring_view text) const;

private:
    const XmlEntity* EntryFor(wchar_t c) const;

    const XmlEntityTable& table_;
    std::array<const XmlEntity*, 128> asciiEntries_{};
    bool hasWideEntries_ = false;
};

class XmlEntityDecoder {
public:
    explicit XmlEntityDecoder(const XmlEntityTable& table);
    // Decodes in place; the text never grows, and is left untouched when nothing can match.
    void DecodeInPlace(std::wstring& text) const;
    std::wstring Decode(std::wstring_view text) const;

private:
    bool CanStartReference(wchar_t c) const;
    // Number of units a reference starting at text[at] covers and its character, or 0.
    std::size_t MatchAt(std::wstring_view text, std::size_t at, wchar_t& character) const;
    std::size_t DecodeFrom(wchar_t* text, std::size_t length, std::size_t from) const;

    const XmlEntityTable& table_;
    std::array<bool, 128> asciiStarts_{};
    bool hasWideStarts_ = false;
};
