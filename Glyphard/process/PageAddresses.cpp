#include "Glyphard/process/PageAddresses.h"

namespace glyphard {
namespace {

std::wstring Size(int width, int height) {
    return L"w=" + std::to_wstring(width) + L"&h=" + std::to_wstring(height);
}

void AppendQueryPart(std::wstring& address, std::wstring_view part) {
    address += address.find(L'?') == std::wstring::npos ? L'?' : L'&';
    address += part;
}

}  // namespace

PageAddresses FormPageAddresses(std::wstring_view glyphardURL, std::wstring_view versionText,
                                std::wstring_view osText, int width, int height) {
    const std::wstring root(glyphardURL);
    PageAddresses addresses;
    addresses.home = root + L"/?version=" + std::wstring(versionText) + L"&os=w_" + std::wstring(osText) + L"&" +
                     Size(width, height);
    addresses.faq = root + L"/faqs/?" + Size(width, height);
    addresses.feedback = root + L"/feedback/feedback.asp?" + Size(width, height);
    addresses.subId = root + L"/subid/subid_list.asp?" + Size(width, height);
    return addresses;
}

void AddUserPart(PageAddresses& addresses, std::wstring_view encodedUserId, std::wstring_view encodedMemberIndex) {
    const std::wstring part =
        L"userid=" + std::wstring(encodedUserId) + L"&memberidx=" + std::wstring(encodedMemberIndex);
    AppendQueryPart(addresses.faq, part);
    AppendQueryPart(addresses.feedback, part);
    AppendQueryPart(addresses.subId, part);
}

}  // namespace glyphard
