#pragma once
// Secrets of the sign-in record at rest: the password and the session ID are written to the
// catalogue document only in a form the operating system protects for the current user. A
// value that cannot be unprotected is the plain value of a document an older version wrote: it
// is accepted once and written back protected.

#include <string>
#include <string_view>

#include "LoginInfo.h"
#include "SessionElements.h"

class XmlNode;

class ISecretProtector {
public:
    virtual ~ISecretProtector() = default;
    // The protected form as text; false when the system cannot make it.
    virtual bool Protect(std::wstring_view plain, std::wstring& stored) = 0;
    // False when `stored` is not a protected form this user can open.
    virtual bool Unprotect(std::wstring_view stored, std::wstring& plain) = 0;
};

// The value as it was entered. `wasPlain` tells that the stored text was not protected.
std::wstring RevealStoredSecret(ISecretProtector& protector, std::wstring_view stored, bool& wasPlain);

// The protected form; empty text when it cannot be made, so a secret never reaches the disk as
// typed (an empty saved password only disables the offline sign-in).
std::wstring ProtectForStorage(ISecretProtector& protector, std::wstring_view plain);

// The session elements of the catalogue document for this sign-in record; without a protector
// the secrets are left out.
CatalogueSessionValues StoredSessionValues(const LoginInfo& info, ISecretProtector* protector);

// Rewrites the Password and SESSIONID elements of a catalogue root that hold plain values in
// their protected form; true when one changed.
bool ProtectPlainSessionElements(XmlNode& catalogueRoot, ISecretProtector& protector);
