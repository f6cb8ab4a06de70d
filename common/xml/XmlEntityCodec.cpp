#include "common/xml/XmlEntityCodec.h"

#include <cstdint>
#include <cwchar>

namespace common {

namespace {

bool IsAscii(wchar_t c) { return static_cast<std::uint32_t>(c) < 128; }

}  // namespace

XmlEntityEncoder::XmlEntityEncoder(const XmlEntityTable* table, wchar_t escape)
    : table_(table), escape_(escape), doubledEscape_{escape, escape} {
    // Without a table, only the escape character is replaced.
    if (table != nullptr) {
        for (const XmlEntity& entry : table->entries) {
            if (!IsAscii(entry.character)) {
                hasWideEntries_ = true;
                continue;
            }
            const auto index = static_cast<std::size_t>(entry.character);
            if (replaced_[index]) continue;  // the first entry for a character wins
            replaced_[index] = true;
            asciiReplacements_[index] = entry.reference;
        }
    }
    // A reference for the escape character already brings it back unescaped.
    if (escape != 0 && IsAscii(escape) && !replaced_[static_cast<std::size_t>(escape)]) {
        replaced_[static_cast<std::size_t>(escape)] = true;
        // This view points into the object itself, so a member-wise copy would refer to the
        // source's buffer; copying is deleted for that reason.
        asciiReplacements_[static_cast<std::size_t>(escape)] = std::wstring_view(doubledEscape_, 2);
    }
}

bool XmlEntityEncoder::ReplacementFor(wchar_t c, std::wstring_view& replacement) const {
    if (IsAscii(c)) {
        replacement = asciiReplacements_[static_cast<std::size_t>(c)];
        return replaced_[static_cast<std::size_t>(c)];
    }
    // Set only when a table was given, so table_ is not null inside.
    if (hasWideEntries_) {
        for (const XmlEntity& entry : table_->entries) {
            if (entry.character != c) continue;
            replacement = entry.reference;
            return true;
        }
    }
    // Reached by non-ASCII units without a table entry, which keeps the rule that a reference
    // takes precedence over doubling.
    if (c != escape_ || escape_ == 0) return false;
    replacement = std::wstring_view(doubledEscape_, 2);
    return true;
}

void XmlEntityEncoder::Append(std::wstring_view text, std::wstring& out) const {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::wstring_view replacement;
        if (!ReplacementFor(text[i], replacement)) continue;
        // Flushes the untouched run before the replacement: for "a<b" this appends "a", then
        // "&lt;", and the final append adds "b".
        out.append(text.data() + runStart, i - runStart);
        out += replacement;
        runStart = i + 1;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

std::size_t XmlEntityEncoder::EncodedLength(std::wstring_view text) const {
    std::size_t length = text.size();
    for (wchar_t c : text) {
        std::wstring_view replacement;
        // The replacement stands in for one unit already counted, so "&lt;" adds 3. For an empty
        // replacement the unsigned wrap-around correctly takes one away.
        if (ReplacementFor(c, replacement)) length += replacement.size() - 1;
    }
    return length;
}

XmlEntityDecoder::XmlEntityDecoder(const XmlEntityTable& table) : table_(table) {
    bool sameStart = true;
    for (const XmlEntity& entry : table.entries) {
        if (entry.reference.empty()) continue;  // an empty reference would match everywhere
        const wchar_t start = entry.reference.front();
        if (onlyStart_ == 0 && sameStart) onlyStart_ = start;
        // One differing start is enough to give up the single-unit search; onlyStart_ is cleared
        // after the loop, since it is still needed for comparing here.
        if (start != onlyStart_) sameStart = false;
        if (IsAscii(start)) {
            asciiStarts_[static_cast<std::size_t>(start)] = true;
        } else {
            hasWideStarts_ = true;
        }
    }
    if (!sameStart) onlyStart_ = 0;
}

bool XmlEntityDecoder::CanStartReference(wchar_t c) const {
    // For non-ASCII units this is only a "perhaps"; MatchAt decides.
    return IsAscii(c) ? asciiStarts_[static_cast<std::size_t>(c)] : hasWideStarts_;
}

std::size_t XmlEntityDecoder::MatchAt(std::wstring_view text, std::size_t at, wchar_t& character) const {
    const std::wstring_view rest = text.substr(at);
    // The first matching entry in table order wins, not the longest, so a reference that is a
    // prefix of another must come after it to leave the longer one reachable.
    for (const XmlEntity& entry : table_.entries) {
        if (entry.reference.empty() || !rest.starts_with(entry.reference)) continue;
        character = entry.character;
        return entry.reference.size();
    }
    return 0;
}

std::size_t XmlEntityDecoder::FirstStart(const wchar_t* text, std::size_t length) const {
    if (onlyStart_ != 0) {
        // With a single possible start the library search replaces the unit-by-unit test.
        const wchar_t* found = std::wmemchr(text, onlyStart_, length);
        return found ? static_cast<std::size_t>(found - text) : length;
    }
    std::size_t first = 0;
    while (first < length && !CanStartReference(text[first])) ++first;
    return first;
}

std::size_t XmlEntityDecoder::DecodeInPlace(wchar_t* text, std::size_t length) const {
    const std::size_t first = FirstStart(text, length);
    if (first == length) return length;
    const std::wstring_view view(text, length);
    std::size_t write = first;
    std::size_t read = first;
    // A match consumes at least one unit and writes one, so write never passes read and the units
    // still to be matched are intact. Decoded characters are not looked at again: "&amp;lt;"
    // becomes "&lt;", not "<".
    while (read < length) {
        wchar_t character = 0;
        const std::size_t matched = CanStartReference(text[read]) ? MatchAt(view, read, character) : 0;
        if (matched != 0) {
            text[write++] = character;
            read += matched;
        } else {
            text[write++] = text[read++];
        }
    }
    return write;
}

std::wstring XmlEntityDecoder::Decode(std::wstring_view text) const {
    std::wstring copy(text);
    copy.resize(DecodeInPlace(copy.data(), copy.size()));
    return copy;
}

}  // namespace common
