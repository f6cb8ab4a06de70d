#include "common/trust/SignerThumbprint.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <string_view>

#include "common/crypto/Sha256.h"

namespace common::trust {
namespace {

// The signer certificate's SHA-256, computed from its encoded form (the CERT_SHA256_HASH_PROP_ID
// property is missing on older systems).
bool ThumbprintOf(const CERT_CONTEXT* certificate, Thumbprint& thumbprint) {
    if (certificate == nullptr || certificate->pbCertEncoded == nullptr) return false;
    const std::wstring hex = Sha256Hex(std::string_view(reinterpret_cast<const char*>(certificate->pbCertEncoded),
                                                        certificate->cbCertEncoded));
    // The hash arrives as hexadecimal text, so the pin parser turns it back into bytes; anything
    // but exactly one thumbprint is a failure.
    const PublisherPins parsed = ParsePublisherPins(hex);
    if (parsed.thumbprints.size() != 1) return false;
    thumbprint = parsed.thumbprints.front();
    return true;
}

}  // namespace

LONG VerifyAuthenticode(HANDLE file, const std::wstring& path, Thumbprint& signer) {
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof fileInfo;
    fileInfo.pcwszFilePath = path.c_str();
    fileInfo.hFile = file;
    WINTRUST_DATA data{};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    // Keeps the provider's state alive after the call, which the helper functions below need.
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    // No network fetches of chain parts from inside the check.
    data.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    LONG status = ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    if (status == ERROR_SUCCESS) {
        CRYPT_PROVIDER_DATA* provider = ::WTHelperProvDataFromStateData(data.hWVTStateData);
        // Index 0 without the countersigner flag picks the first signer itself, not a timestamp's;
        // certificate 0 of its chain is the signer's own.
        CRYPT_PROVIDER_SGNR* signerInfo = provider ? ::WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
        CRYPT_PROVIDER_CERT* certificate = signerInfo ? ::WTHelperGetProvCertFromChain(signerInfo, 0) : nullptr;
        if (certificate == nullptr || !ThumbprintOf(certificate->pCert, signer)) status = TRUST_E_NO_SIGNER_CERT;
    }
    // Closing frees the state and the certificate data in it, so it comes after the thumbprint is
    // taken. It runs after a failed verification too, and its own result is dropped so that the
    // verification's status is what returns.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return status;
}

}  // namespace common::trust
