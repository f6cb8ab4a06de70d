#include "Glyphard/signin/SessionRequests.h"

#include <windows.h>
#include <wininet.h>

#include "Glyphard/signin/SignInRules.h"
#include "common/log/Log.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/online/HttpRequest.h"

using glyphard::library::LoginInfo;

using glyphard::online::HttpRequest;
using glyphard::online::ServerUnreachable;

using common::WriteLog;

bool RequestSignIn(const std::wstring& loginURL, const std::wstring& form, std::wstring& answer) {
    ::DeleteUrlCacheEntryW(loginURL.c_str());
    return HttpRequest(loginURL, form, answer);
}

bool SendKeepAlive(const std::wstring& pingURL, const LoginInfo& info) {
    std::wstring answer;
    if (!HttpRequest(signin::PingUrl(pingURL, info), answer)) {
        WriteLog(L"[CPackage::PingTest] HttpRequest Fail");
        ServerUnreachable = true;
        return false;
    }
    ServerUnreachable = false;
    int result = 0;
    if (!signin::ReadPingResult(answer, result)) WriteLog(L"[CPackage::PingTest] PING 응답이 없습니다.");
    return true;
}

bool SendSignOut(const std::wstring& logoutURL, const LoginInfo& info) {
    if (info.SessionId.empty()) return false;
    // The log shows the address with the session ID masked.
    WriteLog(L"[CPiece::LogOut] Logout Req : %ls", signin::LogoutUrl(logoutURL, info, true).c_str());
    std::wstring answer;
    if (HttpRequest(signin::LogoutUrl(logoutURL, info), answer)) {
        WriteLog(L"로그아웃 성공 : %ls", info.UserId.c_str());
        return true;
    }
    WriteLog(L"로그아웃 실패 : %ls (%ls)", info.UserId.c_str(), answer.c_str());
    return false;
}
