#pragma once
// The system's Authenticode verification of a file, and the thumbprint of the certificate that
// signed it.

#include <windows.h>

#include <string>

#include "common/trust/PublisherPins.h"

namespace common::trust {

// WinVerifyTrust's answer for the open file `file` at `path` (0 when the signature is valid);
// on success `signer` is the SHA-256 of the signer certificate, taken from the same verification.
LONG VerifyAuthenticode(HANDLE file, const std::wstring& path, Thumbprint& signer);

}  // namespace common::trust
