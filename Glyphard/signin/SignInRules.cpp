#include "Glyphard/signin/SignInRules.h"


#include "Glyphard/process/AppSettings.h"
#include "common/settings/SettingDefaults.h"
#include "common/codec/StoredDocument.h"
#include "common/io/SafeFileName.h"
#include "common/log/Log.h"
#include "Glyphard/online/ConnectionState.h"
#include "common/xml/XmlNode.h"

using glyphard::library::LoginInfo;

using glyphard::online::kConnectionNone;

using common::DecodeEncodedText;
using common::IsBareFileName;
using common::LoadEncodedText;
using common::MaskSecret;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;
using common::XmlParseOptions;
using common::kDefaultPingIntervalSeconds;

namespace signin {
namespace {

std::wstring Joined(std::initializer_list<std::wstring_view> parts) {
    std::wstring text;
    for (std::wstring_view part : parts) text.append(part);
    return text;
}

// The refusal as the service wrote it: read again with backslashes kept, because the default
// reading drops the backslash of each line-break mark and leaves a bare "n" that cannot be told
// from the letter.
std::wstring RawResultMessage(std::wstring_view answer, bool& present) {
    present = false;
    const std::wstring text = DecodeEncodedText(answer);
    XmlParseOptions keepBackslashes;
    keepBackslashes.escapeChar = 0;
    XmlNode root;
    if (root.Load(text.c_str(), keepBackslashes) == nullptr) return {};
    const XmlNode* message = XmlFindChild(XmlFindChild(&root, L"Login"), L"Result_MSG");
    if (message == nullptr) return {};
    present = true;
    return std::wstring(message->value);
}

}  // namespace

LoginAnswer ReadLoginAnswer(std::wstring_view answer) {
    LoginAnswer read;
    XmlNode root;
    if (!LoadEncodedText(answer, root)) return read;
    const XmlNode* login = XmlFindChild(&root, L"Login");
    if (login == nullptr) return read;

    read.values.SessionId = XmlGetChildValue(login, L"SESSIONID");
    read.values.MemberIndex = XmlGetChildValue(login, L"INDEX");
    read.values.LocalYN = XmlGetChildValue(login, L"LocalYN");
    read.values.MType = XmlGetChildValue(login, L"MType");
    read.values.PopupYN = XmlGetChildValue(login, L"PopupYN");
    read.values.FontsfolderYN = XmlGetChildValue(login, L"FontsfolderYN");
    read.result = glyphard::ParseDecimal(XmlGetChildValue(login, L"Result"));
    switch (read.result) {
    case 0:
    case 3:
        read.outcome = LoginOutcome::SignedIn;
        break;
    case 1:
        read.outcome = LoginOutcome::WrongId;
        break;
    case 2:
        read.outcome = LoginOutcome::WrongPassword;
        break;
    default: {
        read.outcome = LoginOutcome::Refused;
        bool present = false;
        const std::wstring message = RawResultMessage(answer, present);
        read.refusalText = present && !message.empty() ? ResultMessageText(message) : std::wstring(kLoginFailedText);
        break;
    }
    }
    return read;
}

std::wstring ResultMessageText(std::wstring_view rawMessage) {
    std::wstring text;
    text.reserve(rawMessage.size());
    for (std::size_t i = 0; i < rawMessage.size(); ++i) {
        if (rawMessage[i] == L'\\' && i + 1 < rawMessage.size() && rawMessage[i + 1] == L'n') {
            text.append(L"\r\n");
            ++i;
        } else {
            text.push_back(rawMessage[i]);
        }
    }
    return text;
}

std::wstring RequestFailureText(std::wstring_view caption, std::wstring_view answer) {
    const std::wstring_view head = answer.substr(0, 40);
    const std::size_t dolla = answer.find(L"dolla");
    if (dolla != std::wstring_view::npos && dolla > 0) {
        return Joined({caption, L" (KT 추가 단말기 제한)\n : ", head, L"..."});
    }
    return Joined({caption, L"\n : ", head, L"..."});
}

OfflineCheck CheckOfflineSignIn(bool savedInfoLoaded, const LoginInfo& saved, std::wstring_view typedId,
                                std::wstring_view typedPassword) {
    if (!savedInfoLoaded) return OfflineCheck::NoSavedInfo;
    if (saved.Password.empty()) return OfflineCheck::NoSavedPassword;
    if (typedId != saved.UserId || typedPassword != saved.Password) return OfflineCheck::Mismatch;
    return OfflineCheck::Passed;
}

std::wstring OfflineRefusalText(OfflineCheck check) {
    switch (check) {
    case OfflineCheck::NoSavedInfo:
        return kNoSavedInfoText;
    case OfflineCheck::NoSavedPassword:
        return kNoSavedPasswordText;
    case OfflineCheck::Mismatch:
        return kOfflineMismatchText;
    case OfflineCheck::Passed:
        break;
    }
    return {};
}

bool IsUsableUserId(std::wstring_view userId) { return IsBareFileName(userId); }

bool IsYes(std::wstring_view flag) { return flag == L"Y" || flag == L"y"; }

std::wstring EncodeQueryValue(std::wstring_view value) {
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring encoded;
    encoded.reserve(value.size());
    for (wchar_t c : value) {
        const bool unreserved = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                                c == L'-' || c == L'.' || c == L'_' || c == L'~';
        if (unreserved || c >= 0x80) {
            encoded.push_back(c);
        } else {
            encoded.push_back(L'%');
            encoded.push_back(kHex[(c >> 4) & 0x0f]);
            encoded.push_back(kHex[c & 0x0f]);
        }
    }
    return encoded;
}

std::wstring SignInForm(std::wstring_view userId, std::wstring_view passwordDigest, std::wstring_view productVersion,
                        std::wstring_view client) {
    return Joined({L"userid=", EncodeQueryValue(userId), L"&ePassword=", EncodeQueryValue(passwordDigest), L"&type=v_",
                   EncodeQueryValue(productVersion), L"_w_", EncodeQueryValue(client)});
}

std::wstring PingUrl(std::wstring_view pingURL, const LoginInfo& info) {
    return Joined({pingURL, L"?sessionid=", EncodeQueryValue(info.SessionId), L"&index=",
                   EncodeQueryValue(info.MemberIndex), L"&userid=", EncodeQueryValue(info.UserId)});
}

// The session ID as a query value, or masked for the log.
static std::wstring SessionIdInQuery(const LoginInfo& info, bool forLog) {
    return forLog ? MaskSecret(info.SessionId) : EncodeQueryValue(info.SessionId);
}

std::wstring LogoutUrl(std::wstring_view logoutURL, const LoginInfo& info, bool forLog) {
    return Joined({logoutURL, L"?sessionid=", SessionIdInQuery(info, forLog), L"&memberidx=",
                   EncodeQueryValue(info.MemberIndex)});
}

std::wstring PieceUrl(std::wstring_view pieceURL, const LoginInfo& info, bool forLog) {
    return Joined({pieceURL, L"?sessionid=", SessionIdInQuery(info, forLog), L"&userid=",
                   EncodeQueryValue(info.UserId), L"&xmlenc=plain"});
}

std::wstring CatalogueDownloadFile(std::wstring_view downloadFolder, std::wstring_view userId, unsigned number) {
    return Joined({downloadFolder, userId, L"_piece.htm_", std::to_wstring(number)});
}

std::wstring FindAccountPageUrl(std::wstring_view glyphardURL) { return Joined({glyphardURL, L"/login/login_2.asp"}); }

bool ReadPingResult(std::wstring_view answer, int& result) {
    XmlNode root;
    if (!LoadEncodedText(answer, root)) return false;
    const XmlNode* ping = XmlFindChild(&root, L"PING");
    if (ping == nullptr) return false;
    result = glyphard::ParseDecimal(XmlGetChildValue(ping, L"Result"));
    return true;
}

std::wstring LoginStatusText(bool signedIn, std::wstring_view userId, unsigned connectionState) {
    if (signedIn) return Joined({L" ", userId, L" 님이 로그인 하였습니다."});
    if (connectionState == kConnectionNone) return L"낱개(온라인) 폰트는 인터넷 연결이 필요합니다.";
    return L"낱개(온라인) 폰트 사용자는 로그인 하세요.";
}

unsigned KeepAliveIntervalMs(unsigned configuredMs) {
    return configuredMs != 0 ? configuredMs : common::kDefaultPingIntervalSeconds * 1000u;
}

std::wstring CatalogueDownloadTitle(bool windowShown) {
    return windowShown ? L"사용자 폰트 리스트를 다운로드 중입니다." : L"사용자 폰트 리스트 다운로드";
}

}  // namespace signin
