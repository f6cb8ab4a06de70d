#pragma once
// The sign-in record: filled by the service's sign-in answer or read back from the account's
// catalogue document, kept by CPiece while the user is signed in.

#include <string>

namespace glyphard::library {

struct LoginInfo {
    std::wstring UserId;
    std::wstring SessionId;      // "SESSIONID": sent with the catalogue, keep-alive and sign-out
    std::wstring MemberIndex;    // "INDEX"
    std::wstring Password;       // as typed; on disk only in its protected form
    std::wstring LocalYN;        // kept and saved, not interpreted
    std::wstring PopupYN;        // "Y" (any case): the service's notice is shown after sign-in
    std::wstring MType;          // kept and saved, not interpreted
    std::wstring FontsfolderYN;  // "Y" (any case): fonts are also entered in the Fonts key
};

}  // namespace glyphard::library
