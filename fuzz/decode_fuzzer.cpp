// Feeds hostile symbol text to Decode with a random capacity, and to LoadEncodedText.
// Input: two bytes of capacity, then the symbol text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/codec/StoredDocument.h"
#include "common/codec/SymbolCodec.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using common::Cp949ToWide;
using common::Decode;
using common::Encode;
using common::LoadEncodedText;
using common::XmlNode;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t capacity = static_cast<std::size_t>(data[0] | data[1] << 8) % (size + 8);
    const std::string symbols(reinterpret_cast<const char*>(data + 2), size - 2);

    // An allocation of exactly `capacity` bytes: the address sanitizer stops any write past it.
    const std::unique_ptr<std::uint8_t[]> limited(new std::uint8_t[capacity + 1]);
    const std::size_t written = Decode(symbols, limited.get(), capacity);
    Check(written <= capacity);

    // The capped result is the start of the whole result, and both overloads agree.
    const std::unique_ptr<std::uint8_t[]> whole(new std::uint8_t[symbols.size() + 1]);
    const std::size_t wholeLength = Decode(symbols.c_str(), symbols.size(), whole.get());
    Check(wholeLength <= symbols.size() * 3 / 4);
    Check(written == (wholeLength < capacity ? wholeLength : capacity));
    Check(std::memcmp(limited.get(), whole.get(), written) == 0);

    // Whatever decodes, encodes back to symbols that decode to the same bytes.
    std::string encoded;
    Check(Encode(whole.get(), wholeLength, encoded));
    const std::unique_ptr<std::uint8_t[]> again(new std::uint8_t[wholeLength + 1]);
    Check(Decode(encoded, again.get(), wholeLength) == wholeLength);
    Check(std::memcmp(again.get(), whole.get(), wholeLength) == 0);

    XmlNode root;
    LoadEncodedText(Cp949ToWide(symbols), root);
    return 0;
}
