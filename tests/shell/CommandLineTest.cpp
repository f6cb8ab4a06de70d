/*
 * Checks how a command line splits into arguments by index and which argument switches on verbose
 * logging. Two tests pass fixed strings to CommandLineArgumentOf, while the last reads the real
 * command line of the test process through GetCommandLineArgument.
 */
#include "Glyphard/process/CommandLine.h"

#include <gtest/gtest.h>

#include <cwctype>

#include "Glyphard/process/AppState.h"

namespace glyphard {
namespace {

TEST(CommandLine, ArgumentsKeepTheirPositionsWhateverThePathHolds) {
    // The quoted path has spaces in two folder names, so a split at plain spaces would shift the
    // later indexes. The quotes are not part of the expected argument 0.
    const std::wstring program = L"\"C:\\Program Files\\Glyph ard\\Glyphard.exe\"";
    const struct {
        std::wstring commandLine;
        int index;
        std::wstring expected;
    } cases[] = {
        {program + L" noupdate", 0, L"C:\\Program Files\\Glyph ard\\Glyphard.exe"},
        {program + L" noupdate", 1, L"noupdate"},
        {program + L" noupdate", 2, L""},
        {program + L" install \"D:\\My Fonts\\Hanvara Pack\\Package.pck\"", 1, L"install"},
        {program + L" install \"D:\\My Fonts\\Hanvara Pack\\Package.pck\"", 2, L"D:\\My Fonts\\Hanvara Pack\\Package.pck"},
        {program + L"   Y", 1, L"Y"},
        {program, 1, L""},
        {program + L" noupdate", -1, L""},
        {L"Glyphard.exe install a b", 3, L"b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandLineArgumentOf(c.commandLine, c.index), c.expected)
            << testing::PrintToString(c.commandLine) << " index " << c.index;
    }
}

TEST(CommandLine, OnlyCapitalYSwitchesOnVerboseLogging) {
    const std::wstring program = L"\"C:\\Program Files\\Glyphard\\Glyphard.exe\" ";
    EXPECT_TRUE(IsVerboseLoggingArgument(CommandLineArgumentOf(program + L"Y", 1)));
    // The quoted entry yields a Y followed by a space, so the argument must be compared untrimmed.
    // The empty entry leaves no argument 1.
    for (const wchar_t* argument : {L"y", L"YES", L"\"Y \"", L""}) {
        EXPECT_FALSE(IsVerboseLoggingArgument(CommandLineArgumentOf(program + argument, 1)))
            << testing::PrintToString(std::wstring(argument));
    }
}

TEST(CommandLine, TheProcessCommandLineStartsWithThisProgram) {
    std::wstring program = GetCommandLineArgument(0);
    // Windows paths ignore case, so the path is lowered before the search.
    for (auto& c : program) c = static_cast<wchar_t>(std::towlower(c));
    EXPECT_NE(program.find(L"shell_tests"), std::wstring::npos) << testing::PrintToString(program);
    EXPECT_EQ(GetCommandLineArgument(100), L"");
}

}  // namespace
}  // namespace glyphard
