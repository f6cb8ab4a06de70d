// The one rule for addresses: http and https only.
#include <gtest/gtest.h>

#include "common/net/WebAddress.h"

using common::IsWebAddress;
using common::WebAddressOr;

namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHost) {
    struct Case {
        const wchar_t* address;
        bool web;
    } cases[] = {
        {L"http://127.0.0.1:8123", true},
        {L"https://www.hanvara.example/", true},
        {L"HTTPS://Service.example/Piece/?sessionid=1", true},
        {L"http://\xD55C\xAE00.example/\xD398\xC774\xC9C0", true},
        {L"C:\\Users\\u\\evil.exe", false},
        {L"\\\\server\\share\\evil.exe", false},
        {L"file:///C:/Windows/System32/calc.exe", false},
        {L"ftp://files.example/a.ttf", false},
        {L"javascript:alert(1)", false},
        {L"cmd /c calc", false},
        {L"http:evil.exe", false},
        {L"http://", false},
        {L"https:///path", false},
        {L"http:\\\\host\\x", false},
        {L"http://host/a b", false},
        {L"http://host/\r\nX-Injected: 1", false},
        {L" http://host/", false},
        {L"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

// The first argument comes back unchanged when it is a web address, otherwise the second does; the
// third appears in neither result.
TEST(WebAddressTest, AnythingElseGivesTheFallback) {
    EXPECT_EQ(WebAddressOr(L"https://a.example", L"https://b.example", L"X"), L"https://a.example");
    EXPECT_EQ(WebAddressOr(L"C:\\evil.exe", L"https://b.example", L"X"), L"https://b.example");
}

}  // namespace
