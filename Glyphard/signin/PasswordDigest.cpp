#include "Glyphard/signin/PasswordDigest.h"

#include <windows.h>

#include "common/crypto/Sha256.h"
#include "common/text/TextConversion.h"

using common::Sha256Hex;
using common::WideToAnsi;

namespace {
constexpr std::size_t kLongestPasswordBytes = 255;
}  // namespace

std::wstring MakePasswordDigest(std::wstring_view password) {
    std::string bytes = WideToAnsi(password);
    if (bytes.size() > kLongestPasswordBytes) bytes.resize(kLongestPasswordBytes);
    std::wstring digest = Sha256Hex(bytes);
    ::SecureZeroMemory(bytes.data(), bytes.size());
    return digest;
}
