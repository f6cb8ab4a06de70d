#include "common/crypto/Sha256.h"

#include <windows.h>
#include <bcrypt.h>

namespace common {

namespace {

// BCryptHash and the algorithm pseudo-handles need Windows 10; the hash object calls work
// from Windows Vista on.
class Sha256Provider {
public:
    Sha256Provider() {
        // A negative NTSTATUS is a failure; the null handle carries it to Digest, which then
        // returns false.
        if (BCryptOpenAlgorithmProvider(&algorithm_, BCRYPT_SHA256_ALGORITHM, nullptr, 0) < 0) algorithm_ = nullptr;
    }
    ~Sha256Provider() {
        if (hash_ != nullptr) BCryptDestroyHash(hash_);
        if (algorithm_ != nullptr) BCryptCloseAlgorithmProvider(algorithm_, 0);
    }
    Sha256Provider(const Sha256Provider&) = delete;
    Sha256Provider& operator=(const Sha256Provider&) = delete;

    // One call per object: each call stores a new handle in hash_, and the destructor releases
    // just the last one.
    bool Digest(std::string_view bytes, unsigned char (&digest)[32]) {
        if (algorithm_ == nullptr) return false;
        if (BCryptCreateHash(algorithm_, &hash_, nullptr, 0, nullptr, 0, 0) < 0) return false;
        auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
        return BCryptHashData(hash_, input, static_cast<ULONG>(bytes.size()), 0) >= 0 &&
               BCryptFinishHash(hash_, digest, sizeof digest, 0) >= 0;
    }

private:
    BCRYPT_ALG_HANDLE algorithm_ = nullptr;
    BCRYPT_HASH_HANDLE hash_ = nullptr;
};

}  // namespace

std::wstring Sha256Hex(std::string_view bytes) {
    unsigned char digest[32];
    Sha256Provider provider;
    if (!provider.Digest(bytes, digest)) return {};
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring hex;
    hex.reserve(64);
    for (unsigned char byte : digest) {
        // High half first: 0xA7 gives "a", then "7".
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}

}  // namespace common
