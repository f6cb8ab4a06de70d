#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log/Log.h"

using common::SetLogSink;
using common::WriteLog;

namespace {

std::vector<std::wstring> g_received;
void RecordingSink(std::wstring_view message) { g_received.emplace_back(message); }

class WriteLogTest : public testing::Test {
protected:
    void SetUp() override {
        g_received.clear();
        SetLogSink(&RecordingSink);
    }
    void TearDown() override { SetLogSink(nullptr); }
};

TEST_F(WriteLogTest, FormatsWideArgumentsPortably) {
    WriteLog(L"[CPackage::RegisterFont] %ls : %ls (%d)", L"나눔고딕", L"NanumGothic.ttf", 5);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0], L"[CPackage::RegisterFont] 나눔고딕 : NanumGothic.ttf (5)");
}

TEST_F(WriteLogTest, CutsTheMessageAt4095Characters) {
    const struct {
        std::size_t length;
        std::size_t kept;
    } cases[] = {{4094, 4094}, {4095, 4095}, {4096, 4095}, {5000, 4095}, {100000, 4095}};
    for (const auto& c : cases) {
        g_received.clear();
        // The long text comes in as an argument, so the limit is tested on the formatted result,
        // not the format string.
        WriteLog(L"%ls", std::wstring(c.length, L'x').c_str());
        ASSERT_EQ(g_received.size(), 1u) << c.length;
        EXPECT_EQ(g_received[0], std::wstring(c.kept, L'x')) << c.length;
    }
}

TEST_F(WriteLogTest, NoSinkNoOutput) {
    SetLogSink(nullptr);
    WriteLog(L"[Test] %d", 1);
    // A null format must be tolerated too.
    WriteLog(nullptr);
    EXPECT_TRUE(g_received.empty());
}

}  // namespace
