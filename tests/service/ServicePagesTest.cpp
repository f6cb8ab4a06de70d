// The service's pages at the addresses the program itself forms (home, questions signed out and
// in, the notice, its agreement, the account page), also behind a test switch: each is a whole
// Korean HTML document that needs nothing from anywhere else, since an embedded page shows only
// what comes from the service's own address.
#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>
#include <string>

#include "Glyphard/process/AppSettings.h"
#include "Glyphard/process/PageAddresses.h"
#include "Glyphard/signin/SignInRules.h"
#include "common/text/TextConversion.h"

using common::Utf8ToWide;
using common::WideToUtf8;

namespace glyphard {
namespace {

class MemoryStore final : public SettingsStore {
public:
    explicit MemoryStore(std::map<std::wstring, std::wstring> values) : values_(std::move(values)) {}
    std::wstring Read(const std::wstring& name, const std::wstring& fallback) override {
        auto found = values_.find(name);
        return found == values_.end() ? fallback : found->second;
    }
    void Write(const std::wstring&, const std::wstring&) override {}

private:
    std::map<std::wstring, std::wstring> values_;
};

std::wstring ServiceUrl() {
    const char* url = std::getenv("GH_SERVICE_URL");
    return url == nullptr ? std::wstring() : Utf8ToWide(url);
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

struct Answer {
    int status = 0;
    std::string type;
    std::string body;
};

// GET of a whole address of the service.
Answer Fetch(const std::wstring& address) {
    const std::string url = WideToUtf8(address);
    const std::size_t path = url.find('/', url.find("://") + 3);
    httplib::Client client(url.substr(0, path));
    client.set_read_timeout(10, 0);
    Answer answer;
    if (auto result = client.Get(path == std::string::npos ? "/" : url.substr(path))) {
        answer = {result->status, result->get_header_value("Content-Type"), result->body};
    }
    return answer;
}

struct PageCase {
    const char* name;
    std::wstring address;
    const char* heading;  // UTF-8
};

class ServicePages : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh"; }
};

TEST_F(ServicePages, EveryPageTheProgramOpensIsAWholeKoreanPageOfItsOwn) {
    const std::wstring root = ServiceUrl();
    MemoryStore store({{L"GlyphardURL", root}});
    const AppSettings settings = LoadSettings(store);
    const PageAddresses signedOut = FormPageAddresses(settings.glyphardURL, L"1.0.0.1", L"7_64", 788, 404);
    PageAddresses signedIn = signedOut;
    AddUserPart(signedIn, L"demo", L"1001");
    const PageAddresses behindSwitch =
        FormPageAddresses(root + L"/test/result3", L"1.0.0.1", L"7_64", 788, 404);

    const PageCase cases[] = {
        {"home", signedOut.home, "Glyphard에 오신 것을 환영합니다"},
        {"questions", signedOut.faq, "질문과 답변"},
        {"questions signed in", signedIn.faq, "질문과 답변"},
        {"notice", settings.popupURL, "서비스 이용 약관이 바뀌었습니다"},
        {"agreement", root + L"/popup/agree.asp?userid=demo&agree=Y", "동의해 주셔서 감사합니다"},
        {"account", signin::FindAccountPageUrl(settings.glyphardURL), "아이디·비밀번호 찾기"},
        {"home behind a switch", behindSwitch.home, "Glyphard에 오신 것을 환영합니다"},
    };
    for (const PageCase& page : cases) {
        SCOPED_TRACE(page.name);
        const Answer answer = Fetch(page.address);
        ASSERT_EQ(answer.status, 200) << WideToUtf8(page.address);
        EXPECT_EQ(answer.type, "text/html; charset=utf-8");
        EXPECT_EQ(answer.body.rfind("<!DOCTYPE html>\n<html lang=\"ko\">", 0), 0u);
        EXPECT_NE(answer.body.find(page.heading), std::string::npos);
        EXPECT_NE(answer.body.find("</html>"), std::string::npos);
        // Styled inline, with no script and no reference to anything outside the document.
        const std::string text = Lowered(answer.body);
        EXPECT_NE(text.find("<style>"), std::string::npos);
        for (const char* outside : {"<script", "<link", "<img", "<iframe", "src=", "href=", "url(", "@import", "//"}) {
            EXPECT_EQ(text.find(outside), std::string::npos) << outside;
        }
    }
}

TEST_F(ServicePages, AnAddressWithoutAPageIsNotFound) {
    EXPECT_EQ(Fetch(ServiceUrl() + L"/nothing/").status, 404);
    EXPECT_EQ(Fetch(ServiceUrl() + L"/faqs/more").status, 404);
}

}  // namespace
}  // namespace glyphard
