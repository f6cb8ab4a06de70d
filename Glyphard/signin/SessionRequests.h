#pragma once
// The three exchanges of a session with the service: the sign-in request, the keep-alive and the
// sign-out. Each blocks the calling (window) thread for at most the request timeouts.

#include <string>

#include "Glyphard/library/LoginInfo.h"

// Posts the sign-in form, always to the service (the URL's cache entry is removed first). False
// when the service cannot be reached.
bool RequestSignIn(const std::wstring& loginURL, const std::wstring& form, std::wstring& answer);

// One keep-alive exchange: marks the service reachable or not (ServerUnreachable). True when the
// service answered.
bool SendKeepAlive(const std::wstring& pingURL, const glyphard::library::LoginInfo& info);

// Ends the session at the service; nothing is sent without a session ID. The answer is only
// logged. True when the service answered.
bool SendSignOut(const std::wstring& logoutURL, const glyphard::library::LoginInfo& info);
