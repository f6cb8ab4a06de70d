#pragma once
// The saved password and session ID protected for the current Windows user (DPAPI), written as
// Base64 text.

#include "Glyphard/library/SessionSecrets.h"

class DpapiProtector final : public glyphard::library::ISecretProtector {
public:
    bool Protect(std::wstring_view plain, std::wstring& stored) override;
    bool Unprotect(std::wstring_view stored, std::wstring& plain) override;
    // The system's protected blobs start with the same header whoever protected them: a blob of
    // another Windows user is recognised without being opened.
    bool IsProtectedForm(std::wstring_view stored) override;
};
