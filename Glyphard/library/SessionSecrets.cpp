#include "Glyphard/library/SessionSecrets.h"

#include "common/xml/XmlNode.h"

using common::XmlFindChild;
using common::XmlNode;

namespace glyphard::library {

namespace {

// The session elements that hold secrets (found as LoadUserInfo finds them).
constexpr const wchar_t* kSecretElements[] = {L"Password", L"SESSIONID"};

}  // namespace

std::wstring RevealStoredSecret(ISecretProtector& protector, std::wstring_view stored, bool& wasPlain) {
    wasPlain = false;
    if (stored.empty()) return {};
    std::wstring plain;
    // Opening is tried first, so the form test below only sees text this user cannot open; text
    // that fails both counts as plain.
    if (protector.Unprotect(stored, plain)) return plain;
    if (protector.IsProtectedForm(stored)) return {};  // another user's: taken as none, kept as is
    wasPlain = true;
    return std::wstring(stored);
}

std::wstring ProtectForStorage(ISecretProtector& protector, std::wstring_view plain) {
    if (plain.empty()) return {};
    std::wstring stored;
    return protector.Protect(plain, stored) ? stored : std::wstring();
}

CatalogueSessionValues StoredSessionValues(const LoginInfo& info, ISecretProtector* protector) {
    CatalogueSessionValues values;
    if (protector != nullptr) {
        values.protectedPassword = ProtectForStorage(*protector, info.Password);
        values.sessionId = ProtectForStorage(*protector, info.SessionId);
    }
    values.index = info.MemberIndex;
    values.localYN = info.LocalYN;
    values.mType = info.MType;
    values.popupYN = info.PopupYN;
    values.fontsfolderYN = info.FontsfolderYN;
    return values;
}

bool ProtectPlainSessionElements(XmlNode& catalogueRoot, ISecretProtector& protector) {
    bool changed = false;
    for (const wchar_t* name : kSecretElements) {
        XmlNode* element = XmlFindChild(&catalogueRoot, name);
        if (element == nullptr || element->value.empty()) continue;
        bool wasPlain = false;
        const std::wstring plain = RevealStoredSecret(protector, std::wstring(element->value), wasPlain);
        if (!wasPlain) continue;
        // If protection fails, this stores empty text: the plain value is dropped, and the element
        // still counts as changed.
        element->value = ProtectForStorage(protector, plain);
        changed = true;
    }
    return changed;
}

}  // namespace glyphard::library
