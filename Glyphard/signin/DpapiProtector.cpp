#include "Glyphard/signin/DpapiProtector.h"

#include <windows.h>
#include <wincrypt.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Ties the blobs to this program: another program of the same user cannot open them by accident.
constexpr char kEntropy[] = "Glyphard session";

DATA_BLOB EntropyBlob() {
    return DATA_BLOB{static_cast<DWORD>(sizeof kEntropy - 1), reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy))};
}

struct LocalBlob {
    DATA_BLOB blob{};
    ~LocalBlob() {
        if (blob.pbData != nullptr) {
            ::SecureZeroMemory(blob.pbData, blob.cbData);
            ::LocalFree(blob.pbData);
        }
    }
};

std::wstring ToBase64(const BYTE* bytes, DWORD size) {
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD length = 0;
    if (!::CryptBinaryToStringW(bytes, size, flags, nullptr, &length) || length == 0) return {};
    std::wstring text(length, L'\0');
    if (!::CryptBinaryToStringW(bytes, size, flags, text.data(), &length)) return {};
    text.resize(length);
    // Some versions keep a line break despite the flag.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'\0')) text.pop_back();
    return text;
}

bool FromBase64(std::wstring_view text, std::vector<BYTE>& bytes) {
    DWORD size = 0;
    const DWORD length = static_cast<DWORD>(text.size());
    if (!::CryptStringToBinaryW(text.data(), length, CRYPT_STRING_BASE64, nullptr, &size, nullptr, nullptr) ||
        size == 0) {
        return false;
    }
    bytes.resize(size);
    if (!::CryptStringToBinaryW(text.data(), length, CRYPT_STRING_BASE64, bytes.data(), &size, nullptr, nullptr)) {
        return false;
    }
    bytes.resize(size);
    return true;
}

}  // namespace

bool DpapiProtector::Protect(std::wstring_view plain, std::wstring& stored) {
    DATA_BLOB input{static_cast<DWORD>(plain.size() * sizeof(wchar_t)),
                    reinterpret_cast<BYTE*>(const_cast<wchar_t*>(plain.data()))};
    DATA_BLOB entropy = EntropyBlob();
    LocalBlob output;
    if (!::CryptProtectData(&input, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output.blob)) {
        return false;
    }
    stored = ToBase64(output.blob.pbData, output.blob.cbData);
    return !stored.empty();
}

bool DpapiProtector::Unprotect(std::wstring_view stored, std::wstring& plain) {
    std::vector<BYTE> bytes;
    if (!FromBase64(stored, bytes)) return false;
    DATA_BLOB input{static_cast<DWORD>(bytes.size()), bytes.data()};
    DATA_BLOB entropy = EntropyBlob();
    LocalBlob output;
    if (!::CryptUnprotectData(&input, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output.blob)) {
        return false;
    }
    if (output.blob.cbData % sizeof(wchar_t) != 0) return false;
    plain.assign(reinterpret_cast<const wchar_t*>(output.blob.pbData), output.blob.cbData / sizeof(wchar_t));
    return true;
}

bool DpapiProtector::IsProtectedForm(std::wstring_view stored) {
    // Every blob of the system's protection starts with the same header (a version and the
    // provider's identifier, whoever protected it): that of a blob made here and now.
    constexpr std::size_t kHeaderSize = 20;
    static const std::vector<BYTE> header = [this] {
        std::wstring probe;
        std::vector<BYTE> bytes;
        if (!Protect(L"header", probe) || !FromBase64(probe, bytes) || bytes.size() <= kHeaderSize) return bytes;
        bytes.resize(kHeaderSize);
        return bytes;
    }();
    std::vector<BYTE> bytes;
    if (header.size() != kHeaderSize || !FromBase64(stored, bytes) || bytes.size() <= kHeaderSize) return false;
    return std::equal(header.begin(), header.end(), bytes.begin());
}
