#include <gtest/gtest.h>

#include <string_view>

#include "common/io/SafeFileName.h"

namespace {

TEST(SafeFileName, OnlyNamesOfAFileInsideTheFolderAreBare) {
    struct Case {
        std::wstring_view name;
        bool bare;
    };
    const Case cases[] = {
        {L"NanumGothic.ttf", true},  {L"나눔고딕.ttf", true},     {L"a", true},
        {L"console.ttf", true},      {L"com10.ttf", true},       {L"nully.otf", true},
        {L"", false},                {L".", false},              {L"..", false},
        {L"..\\a.ttf", false},       {L"a/b.ttf", false},        {L"C:a.ttf", false},
        {L"a.ttf:stream", false},    {L"Package.dat.", false},   {L"a.ttf ", false},
        {L"NUL.ttf", false},         {L"nul", false},            {L"Com1.ttf", false},
        {L"LPT9", false},            {L"con .ttf", false},       {L"AUX.tar.gz", false},
        {L"COM\u00B9.ttf", false},   {L"CONOUT$.ttf", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(common::IsBareFileName(c.name), c.bare) << testing::PrintToString(std::wstring(c.name));
    }
    EXPECT_FALSE(common::IsBareFileName(std::wstring_view(L"a\0b.ttf", 7)));
}

}  // namespace
