// Where an address leads, compared with the service's own address: only the same scheme, host
// and port count, and every way of writing another host so that it looks like ours does not.
#include <gtest/gtest.h>

#include "common/net/WebOrigin.h"

using common::OriginOf;
using common::SameWebOrigin;
using common::WebOrigin;

namespace {

TEST(WebOriginTest, OnlyTheServicesOwnSchemeHostAndPortCount) {
    const wchar_t home[] = L"http://svc.example:8123";
    const struct {
        const wchar_t* address;
        bool same;
    } cases[] = {
        {L"http://svc.example:8123", true},
        {L"http://svc.example:8123/faqs/?w=788&h=404", true},
        {L"http://svc.example:8123?x=1", true},
        {L"http://svc.example:8123#top", true},
        {L"HTTP://SVC.Example:8123/Popup/", true},
        {L"http://svc.example:08123/", true},             // the same number
        {L"http://svc.example:8123/a\\b", true},          // a backslash in the path only
        {L"http://svc.example:8124/", false},             // another port
        {L"http://svc.example/", false},                  // the default port, 80
        {L"http://svc.example:/", false},                 // empty: the default port
        {L"https://svc.example:8123/", false},            // another scheme
        {L"http://svc.example:8123@evil.example/", false},  // user information: the host is evil
        {L"http://evil.example@svc.example:8123/", false},  // user information is never ours
        {L"http://svc.example:8123\\@evil.example/", false},
        {L"http://evil.example\\svc.example:8123/", false},
        {L"http:\\\\svc.example:8123/", false},
        {L"http://svc.example.:8123/", false},            // a trailing dot is another name
        {L"http://svc.ex%61mple:8123/", false},           // percent-encoding in the host
        {L"http://svc.example:8123:80/", false},
        {L"http://svc.example:99999/", false},
        {L"http://svc.example:0/", false},
        {L"http://svc.example:+8123/", false},
        {L"http://\xFF53vc.example:8123/", false},        // a full-width letter
        {L"http://:8123/", false},
        {L" http://svc.example:8123/", false},
        {L"http://svc.example:8123/\r\n", false},
        {L"//svc.example:8123/", false},
        {L"javascript:location='http://svc.example:8123'", false},
        {L"about:blank", false},
        {L"file://svc.example:8123/", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameWebOrigin(c.address, home), c.same) << testing::PrintToString(std::wstring(c.address));
        EXPECT_EQ(SameWebOrigin(home, c.address), c.same) << "the other way round";
    }
}

TEST(WebOriginTest, DefaultPortsAndBracketedHosts) {
    EXPECT_TRUE(SameWebOrigin(L"https://Service.Glyphard.example/", L"https://service.glyphard.example:443/x"));
    EXPECT_TRUE(SameWebOrigin(L"http://127.0.0.1/", L"http://127.0.0.1:80"));
    EXPECT_FALSE(SameWebOrigin(L"http://127.0.0.1:443/", L"https://127.0.0.1/"));
    EXPECT_EQ(OriginOf(L"http://[::1]:8123/x"), (WebOrigin{L"http", L"[::1]", 8123}));
    EXPECT_EQ(OriginOf(L"https://[::1]/"), (WebOrigin{L"https", L"[::1]", 443}));
    EXPECT_FALSE(OriginOf(L"http://[::1/"));
    EXPECT_FALSE(OriginOf(L"http://[::1]x/"));
    // No origin compares equal to another missing one, not even for the same user information.
    EXPECT_FALSE(SameWebOrigin(L"about:blank", L"about:blank"));
    EXPECT_FALSE(OriginOf(L"http://user@svc.example:8123/"));
    EXPECT_FALSE(SameWebOrigin(L"http://user@svc.example:8123/", L"http://user@svc.example:8123"));
}

}  // namespace
