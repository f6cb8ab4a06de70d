// Texts the main window forms or receives: the embedded pages' addresses with and without the
// signed-in user, and the package path another program sends.
#include <gtest/gtest.h>

#include <string>

#include "Glyphard/process/CopyDataText.h"
#include "Glyphard/process/PageAddresses.h"

namespace glyphard {
namespace {

TEST(PageAddressesTest, FormsTheFourAddressesFromTheServiceRoot) {
    const PageAddresses addresses = FormPageAddresses(L"http://127.0.0.1:8080", L"1.8.0.9", L"7_64", 788, 404);
    EXPECT_EQ(addresses.home, L"http://127.0.0.1:8080/?version=1.8.0.9&os=w_7_64&w=788&h=404");
    EXPECT_EQ(addresses.faq, L"http://127.0.0.1:8080/faqs/?w=788&h=404");
    EXPECT_EQ(addresses.feedback, L"http://127.0.0.1:8080/feedback/feedback.asp?w=788&h=404");
    EXPECT_EQ(addresses.subId, L"http://127.0.0.1:8080/subid/subid_list.asp?w=788&h=404");
}

TEST(PageAddressesTest, TheUserPartJoinsTheExistingQueryAndLeavesTheHomePageAlone) {
    PageAddresses addresses = FormPageAddresses(L"http://s", L"1.0.0.0", L"7_64", 10, 20);
    AddUserPart(addresses, L"demo", L"42");
    EXPECT_EQ(addresses.faq, L"http://s/faqs/?w=10&h=20&userid=demo&memberidx=42");
    EXPECT_EQ(addresses.feedback, L"http://s/feedback/feedback.asp?w=10&h=20&userid=demo&memberidx=42");
    EXPECT_EQ(addresses.subId, L"http://s/subid/subid_list.asp?w=10&h=20&userid=demo&memberidx=42");
    EXPECT_EQ(addresses.home, L"http://s/?version=1.0.0.0&os=w_7_64&w=10&h=20");
    // Each address carries one query: exactly one question mark.
    for (const std::wstring* address : {&addresses.faq, &addresses.feedback, &addresses.subId}) {
        EXPECT_EQ(address->find(L'?'), address->rfind(L'?')) << *address;
    }
}

TEST(CopyDataTextTest, TheTextEndsAtItsZeroOrAtTheSendersByteCount) {
    struct Case {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {std::string("C:\\Packages\\Package.pck\0", 24), L"C:\\Packages\\Package.pck"},
        {"C:\\NoTerminator.pck", L"C:\\NoTerminator.pck"},  // bounded by the count, not by a zero
        {std::string("A.pck\0garbage after", 19), L"A.pck"},
        {std::string("\0", 1), L""},
        {"", L""},
        {"D:\\\xC6\xF9\xC6\xAE\\Package.pck", L"D:\\\uD3F0\uD2B8\\Package.pck"},  // code page 949
    };
    for (const Case& c : cases) EXPECT_EQ(TextFromCopyData(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace glyphard
