#include <gtest/gtest.h>

#include <string>

#include "log/Log.h"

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
