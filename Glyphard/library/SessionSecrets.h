#pragma once
// Secrets of the sign-in record at rest: the password and the session ID are written to the
// catalogue document only in a form the operating system protects for the current user. A
// value that is not in that form is the plain value of a document an older version wrote: it is
// accepted, and the next save writes it protected. A value in that form that this user cannot
// open belongs to another Windows user of the shared program folder: it counts as no saved
// value and is left as it is. Reading never rewrites a document.

#include <string>
#include <string_view>

#include "Glyphard/library/LoginInfo.h"
#include "Glyphard/library/SessionElements.h"

namespace common {
class XmlNode;
}

namespace glyphard::library {

class ISecretProtector {
public:
    virtual ~ISecretProtector() = default;
    // The protected form as text; false when the system cannot make it.
    virtual bool Protect(std::wstring_view plain, std::wstring& stored) = 0;
    // False when `stored` is not a protected form this user can open.
    virtual bool Unprotect(std::wstring_view stored, std::wstring& plain) = 0;
    // True when `stored` is in the protected form, whoever can open it.
    virtual bool IsProtectedForm(std::wstring_view stored) {
        static_cast<void>(stored);
        return false;
    }
};

// The value as it was entered. `wasPlain` tells that the stored text was not protected. A value
// protected for another user gives empty text (and `wasPlain` false).
std::wstring RevealStoredSecret(ISecretProtector& protector, std::wstring_view stored, bool& wasPlain);

// The protected form; empty text when it cannot be made, so a secret never reaches the disk as
// typed (an empty saved password only disables the offline sign-in).
std::wstring ProtectForStorage(ISecretProtector& protector, std::wstring_view plain);

// The session elements of the catalogue document for this sign-in record; without a protector
// the secrets are left out.
CatalogueSessionValues StoredSessionValues(const LoginInfo& info, ISecretProtector* protector);

// Rewrites the Password and SESSIONID elements of a catalogue root (in memory) that hold plain
// values in their protected form, so that the next save writes no plain secret; values another
// user protected stay as they are. True when one changed.
bool ProtectPlainSessionElements(common::XmlNode& catalogueRoot, ISecretProtector& protector);

}  // namespace glyphard::library
