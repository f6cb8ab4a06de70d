#pragma once
// The rules of signing in, keeping the session alive and signing out that need neither a window
// nor the network: reading the service's answers, the texts the user sees, and the addresses
// and forms sent. Platform-free, so they are also tested natively.

#include <string>
#include <string_view>

#include "Glyphard/library/LoginInfo.h"

namespace signin {

// Texts of the sign-in dialog and its message boxes.
inline constexpr wchar_t kEnterIdText[] = L"아이디를 입력하세요.";
inline constexpr wchar_t kEnterPasswordText[] = L"암호를 입력하세요.";
inline constexpr wchar_t kWrongIdText[] = L"아이디를 잘못 입력하셨습니다.";
inline constexpr wchar_t kWrongPasswordText[] = L"암호를 잘못 입력하셨습니다.";
inline constexpr wchar_t kLoginFailedText[] = L"로그인을 하지 못했습니다.";
inline constexpr wchar_t kInfoCaption[] = L"정보";
inline constexpr wchar_t kRequestFailedCaption[] = L"로그인 요청 실패";
inline constexpr wchar_t kNoSavedInfoText[] = L"로그인 정보가 없습니다.";
inline constexpr wchar_t kNoSavedPasswordText[] = L"패스워드 정보가 없습니다.";
inline constexpr wchar_t kOfflineMismatchText[] = L"암호를 잘못 입력하셨습니다.\r\n\r\n";

// What the sign-in answer says.
enum class LoginOutcome {
    SignedIn,       // Result 0 or 3
    WrongId,        // Result 1
    WrongPassword,  // Result 2
    Refused,        // any other Result: `refusalText` is shown
    NotAnAnswer,    // no "Login" element (a proxy's page, an error page)
};

struct LoginAnswer {
    LoginOutcome outcome = LoginOutcome::NotAnAnswer;
    int result = 0;
    // SessionId, MemberIndex, LocalYN, MType, PopupYN and FontsfolderYN of the answer.
    glyphard::library::LoginInfo values;
    std::wstring refusalText;
};

// Reads the answer as the service sends it (the symbol code over the XML text).
LoginAnswer ReadLoginAnswer(std::wstring_view answer);

// The service marks a line break in "Result_MSG" with a backslash and "n"; the text is read with
// its backslashes kept, and each such mark becomes a line break.
std::wstring ResultMessageText(std::wstring_view rawMessage);

// "%s (KT 추가 단말기 제한)\n : %s..." when the answer holds "dolla" after its first character,
// otherwise "%s\n : %s...", with the first 40 characters of the answer.
std::wstring RequestFailureText(std::wstring_view caption, std::wstring_view answer);

// The offline sign-in against the values saved at the last online sign-in.
enum class OfflineCheck { Passed, NoSavedInfo, NoSavedPassword, Mismatch };
OfflineCheck CheckOfflineSignIn(bool savedInfoLoaded, const glyphard::library::LoginInfo& saved, std::wstring_view typedId,
                                std::wstring_view typedPassword);
// The message box text of a failed check (empty for Passed).
std::wstring OfflineRefusalText(OfflineCheck check);

// The ID names the account's document in the program folder, so only a bare file name is used.
bool IsUsableUserId(std::wstring_view userId);

// "Y" in any letter case.
bool IsYes(std::wstring_view flag);

// A query or form value: every ASCII character other than letters, digits and "-._~" is
// percent-encoded, so a value cannot add parameters of its own. Other characters are kept (a
// form travels in code page 949, a URL as UTF-8).
std::wstring EncodeQueryValue(std::wstring_view value);

// "userid=%s&ePassword=%s&type=v_%s_w_%s".
std::wstring SignInForm(std::wstring_view userId, std::wstring_view passwordDigest, std::wstring_view productVersion,
                        std::wstring_view client);
// "%s?sessionid=%s&index=%s&userid=%s".
std::wstring PingUrl(std::wstring_view pingURL, const glyphard::library::LoginInfo& info);
// "%s?sessionid=%s&memberidx=%s"; `forLog` masks the session ID.
std::wstring LogoutUrl(std::wstring_view logoutURL, const glyphard::library::LoginInfo& info, bool forLog = false);
// "%s?sessionid=%s&userid=%s&xmlenc=plain"; `forLog` masks the session ID.
std::wstring PieceUrl(std::wstring_view pieceURL, const glyphard::library::LoginInfo& info, bool forLog = false);
// "%s%s_piece.htm_%d" of the download folder (ending with a separator), user ID and number.
std::wstring CatalogueDownloadFile(std::wstring_view downloadFolder, std::wstring_view userId, unsigned number);
// The service's web sign-in page, where an ID or a password is found again.
std::wstring FindAccountPageUrl(std::wstring_view glyphardURL);

// "Result" of the root's "PING" child; false when the answer is not a keep-alive answer.
bool ReadPingResult(std::wstring_view answer, int& result);

// The main window's status line.
std::wstring LoginStatusText(bool signedIn, std::wstring_view userId, unsigned connectionState);

// The keep-alive period: the configured one, or the default when it is 0 (a hand-edited
// "PingInterval" of 0 must not make the timer fire without pause).
unsigned KeepAliveIntervalMs(unsigned configuredMs);

// The progress window's title while the catalogue downloads: the large form while the main
// window is shown, the terse small form while the program runs from the tray.
std::wstring CatalogueDownloadTitle(bool windowShown);

}  // namespace signin
