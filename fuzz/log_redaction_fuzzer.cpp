// Log redaction: a secret written as a "name=value" pair (query, form, header or JSON style) or as
// the text of a <Password>/<SESSIONID> element, anywhere in arbitrary text, never reaches the
// output. The fuzzer's bytes give the text around it, the form and the secret.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/log/Log.h"
#include "common/text/TextConversion.h"

using common::RedactSecrets;
using common::Utf8ToWide;
using common::WideToUtf8;

namespace {

constexpr const wchar_t* kNames[] = {L"password", L"ePassword", L"PASSWD", L"pwd",        L"pass",
                                     L"sessionid", L"SessionId", L"session_id", L"sid", L"pw"};
constexpr const wchar_t* kBefore[] = {L"?", L"&", L" ", L"\n", L"{", L",", L"; ", L"\t"};
constexpr const wchar_t* kSeparators[] = {L"=", L":", L" = ", L": ", L"\":\"", L"='"};
constexpr const wchar_t* kAfter[] = {L"&", L" ", L"", L";", L"\"", L"'", L",", L"}", L"\r\n"};
constexpr const wchar_t* kElements[] = {L"Password", L"SESSIONID", L"password", L"SessionID"};

template <std::size_t N>
const wchar_t* Pick(FuzzedDataProvider& in, const wchar_t* const (&from)[N]) {
    return from[in.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The form first (the provider takes numbers from the end of the input), then the texts.
    const bool asElement = in.ConsumeBool();
    const std::wstring element = Pick(in, kElements);
    const std::wstring lead = Pick(in, kBefore);
    const std::wstring name = Pick(in, kNames);
    const std::wstring separator = Pick(in, kSeparators);
    const std::wstring trail = Pick(in, kAfter);
    // The secret: "Zq" and 6 to 30 letters and digits.
    std::wstring secret = L"Zq";
    const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(6, 30);
    for (std::size_t i = 0; i < length; ++i) {
        static constexpr wchar_t kAlphabet[] = L"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
        secret.push_back(kAlphabet[in.ConsumeIntegralInRange<std::size_t>(0, 56)]);
    }
    const std::wstring before = Utf8ToWide(in.ConsumeRandomLengthString(200));
    const std::wstring after = Utf8ToWide(in.ConsumeRemainingBytesAsString());
    if (before.find(secret) != std::wstring::npos || after.find(secret) != std::wstring::npos) return 0;

    std::wstring line = before;
    if (asElement) {
        line += L"<" + element + L">" + secret + L"</" + element + L">";
    } else {
        line += lead;
        if (separator == L"\":\"") line += L"\"";
        line += name + separator + secret + trail;
    }
    line += after;
    const std::wstring redacted = RedactSecrets(line);
    if (redacted.find(secret) != std::wstring::npos) {
        std::fprintf(stderr, "secret %s survives in:\n%s\n", WideToUtf8(secret).c_str(), WideToUtf8(redacted).c_str());
        std::abort();
    }
    return 0;
}
