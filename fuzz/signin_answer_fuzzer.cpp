// The sign-in and keep-alive answer readers on any answer (the service's text as HttpRequest
// hands it over, decoded from UTF-8): they must not crash, the outcome must follow the Result
// read, and the failure text shows at most 40 characters of the answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Glyphard/signin/SignInRules.h"
#include "common/text/TextConversion.h"

using common::Utf8ToWide;

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring answer = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));

    const signin::LoginAnswer read = signin::ReadLoginAnswer(answer);
    switch (read.outcome) {
    case signin::LoginOutcome::SignedIn: Check(read.result == 0 || read.result == 3); break;
    case signin::LoginOutcome::WrongId: Check(read.result == 1); break;
    case signin::LoginOutcome::WrongPassword: Check(read.result == 2); break;
    case signin::LoginOutcome::Refused:
        Check(read.result != 0 && read.result != 1 && read.result != 2 && read.result != 3);
        Check(!read.refusalText.empty());
        break;
    case signin::LoginOutcome::NotAnAnswer: Check(read.values.SessionId.empty()); break;
    }
    const std::wstring message = signin::ResultMessageText(answer);
    Check(message.find(L"\\n") == std::wstring::npos);

    const std::wstring failure = signin::RequestFailureText(signin::kRequestFailedCaption, answer);
    Check(failure.size() <= std::wstring_view(signin::kRequestFailedCaption).size() + 40 + 32);

    int result = 0;
    signin::ReadPingResult(answer, result);
    return 0;
}
