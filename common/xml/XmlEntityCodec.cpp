#include "XmlEntityCodec.h"

#include <cstdint>

namespace {

bool IsAscii(wchar_t c) { return static_cast<std::uint32_t>(c) < 128; }

}  // namespace

XmlEntityEncoder::XmlEntityEncoder(const XmlEntityTable& table) : table_(table) {
    for (const XmlEntity& entry : table.entries) {
        if (!IsAscii(entry.character)) {
            hasWideEntries_ = true;
            continue;
        }
        const XmlEntity*& slot = asciiEntries_[static_cast<std::size_t>(entry.character)];
        if (slot == nullptr) slot = &entry;  // the first entry for a character wins
    }
}

const XmlEntity* XmlEntityEncoder::EntryFor(wchar_t c) const {
    if (IsAscii(c)) return asciiEntries_[static_cast<std::size_t>(c)];
    if (!hasWideEntries_) return nullptr;
    for (const XmlEntity& entry : table_.entries) {
        if (entry.character == c) return &entry;
    }
    return nullptr;
}

void XmlEntityEncoder::Append(std::wstring_view text, std::wstring& out) const {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const XmlEntity* entry = EntryFor(text[i]);
        if (entry == nullptr) continue;
        out.append(text.data() + runStart, i - runStart);
        out += entry->reference;
        runStart = i + 1;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

std::size_t XmlEntityEncoder::EncodedLength(std::wstring_view text) const {
    std::size_t length = text.size();
    for (wchar_t c : text) {
        if (const XmlEntity* entry = EntryFor(c)) length += entry->reference.size() - 1;
    }
    return length;
}

XmlEntityDecoder::XmlEntityDecoder(const XmlEntityTable& table) : table_(table) {
    for (const XmlEntity& entry : table.entries) {
        if (entry.reference.empty()) continue;  // an empty reference would match everywhere
        const wchar_t first = entry.reference.front();
        if (IsAscii(first)) {
            asciiStarts_[static_cast<std::size_t>(first)] = true;
        } else {
            hasWideStarts_ = true;
        }
    }
}

bool XmlEntityDecoder::CanStartReference(wchar_t c) const {
    return IsAscii(c) ? asciiStarts_[static_cast<std::size_t>(c)] : hasWideStarts_;
}

std::size_t XmlEntityDecoder::MatchAt(std::wstring_view text, std::size_t at, wchar_t& character) const {
    const std::wstring_view rest = text.substr(at);
    for (const XmlEntity& entry : table_.entries) {
        if (entry.reference.empty() || !rest.starts_with(entry.reference)) continue;
        character = entry.character;
        return entry.reference.size();
    }
    return 0;
}

std::size_t XmlEntityDecoder::DecodeFrom(wchar_t* text, std::size_t length, std::size_t from) const {
    const std::wstring_view view(text, length);
    std::size_t write = from;
    std::size_t read = from;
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

void XmlEntityDecoder::DecodeInPlace(std::wstring& text) const {
    std::size_t first = 0;
    while (first < text.size() && !CanStartReference(text[first])) ++first;
    if (first == text.size()) return;
    text.resize(DecodeFrom(text.data(), text.size(), first));
}

std::wstring XmlEntityDecoder::Decode(std::wstring_view text) const {
    std::wstring copy(text);
    DecodeInPlace(copy);
    return copy;
}
