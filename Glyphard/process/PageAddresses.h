#pragma once
// The addresses of the main window's embedded pages (home, questions, feedback, sub-IDs),
// formed from the service's web root, and the signed-in user's part added to them.

#include <string>
#include <string_view>

namespace glyphard {

struct PageAddresses {
    std::wstring home;
    std::wstring faq;
    std::wstring feedback;
    std::wstring subId;
};

// `width` and `height` are those of the page's area in pixels; `osText` is the client's
// "%s_%s" of OS name and bitness.
PageAddresses FormPageAddresses(std::wstring_view glyphardURL, std::wstring_view versionText,
                                std::wstring_view osText, int width, int height);

// Adds "userid=...&memberidx=..." to the questions, feedback and sub-ID addresses. The values
// must already be percent-encoded. The addresses already carry a query, so the user part joins
// it with "&".
void AddUserPart(PageAddresses& addresses, std::wstring_view encodedUserId, std::wstring_view encodedMemberIndex);

}  // namespace glyphard
