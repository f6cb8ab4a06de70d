#include <gtest/gtest.h>

#include <string>

#include "common/log/Log.h"

using common::MaskSecret;
using common::RedactSecrets;

namespace {

TEST(RedactSecrets, MasksSecretValuesAndKeepsTheRest) {
    const struct {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"userid=kim&ePassword=5e884898da&type=v_1", L"userid=kim&ePassword=********&type=v_1"},
        {L"?sessionid=S3SS&userid=kim&xmlenc=plain", L"?sessionid=********&userid=kim&xmlenc=plain"},
        {L"PWD=abc; next", L"PWD=********; next"},
        {L"password=", L"password="},
        {L"<LOGIN><SESSIONID>S3SS</SESSIONID><ID>kim</ID></LOGIN>",
         L"<LOGIN><SESSIONID>********</SESSIONID><ID>kim</ID></LOGIN>"},
        {L"<Password>secret</Password>", L"<Password>********</Password>"},
        {L"[CPackage::RegisterFont] 나눔고딕 : a=b", L"[CPackage::RegisterFont] 나눔고딕 : a=b"},
        {L"compass=north bypass=1", L"compass=north bypass=1"},
        // A secret pair inside the value of another pair.
        {L"body=pwd=abc", L"body=pwd=********"},
        {L"url=http://host/login?ePassword=abc", L"url=http://host/login?ePassword=********"},
        // A secret element with attributes.
        {L"<Password enc=\"dpapi\">c2VjcmV0</Password>", L"<Password enc=\"dpapi\">********</Password>"},
        {L"<SESSIONID >S3SS</SESSIONID>", L"<SESSIONID >********</SESSIONID>"},
        // Spaced and header forms.
        {L"password = hunter2 (retry)", L"password = ******** (retry)"},
        {L"Password: hunter2\r\nHost: x", L"Password: ********\r\nHost: x"},
        {L"Cookie: SESSIONID=S3SS; lang=ko", L"Cookie: SESSIONID=********; lang=ko"},
        {L"sid :abc", L"sid :********"},
        // Quoted values, with a quote escaped inside.
        {L"password=\"a b&c\" next", L"password=\"********\" next"},
        {L"pwd='x\\'y' z", L"pwd='********' z"},
        {L"<LOGIN password=\"abc\" id=\"kim\"/>", L"<LOGIN password=\"********\" id=\"kim\"/>"},
        // JSON bodies.
        {L"{\"id\":\"kim\",\"password\":\"hunter2\"}", L"{\"id\":\"kim\",\"password\":\"********\"}"},
        {L"{ \"sessionId\" : \"S3SS\", \"n\": 1 }", L"{ \"sessionId\" : \"********\", \"n\": 1 }"},
        {L"{'ePassword': 'abc'}", L"{'ePassword': '********'}"},
        {L"{\"pin\":1234,\"pw\":5678}", L"{\"pin\":1234,\"pw\":********}"},
        // A pair written as one quoted string, and names that only contain a secret name.
        {L"\"password=abc\"", L"\"password=********\""},
        {L"passwordless: yes; mypass=1", L"passwordless: yes; mypass=1"},
        {L"password: \"\"", L"password: \"\""},
        // A "<" that opens no tag before a secret element (found by the redaction fuzzer).
        {L"a <b <Password>secret</Password>", L"a <b <Password>********</Password>"},
        {L"x<S<SESSIONID>S3SS</SESSIONID>", L"x<S<SESSIONID>********</SESSIONID>"},
        // A secret pair whose value holds another secret pair that reaches past it.
        {L"ePassword=\tpw='abc' next", L"ePassword=\t********'********' next"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RedactSecrets(c.text), c.expected) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(RedactSecrets, MaskHidesTheSecretButNotItsAbsence) {
    EXPECT_EQ(MaskSecret(L"hunter2"), L"********");
    EXPECT_EQ(MaskSecret(L""), L"");
}

}  // namespace
