// The real Glyphard.exe closes while its start-up pass downloads a font from a service that takes
// the connection and never answers: the download ends at the close's stop, the process ends
// within the close's own bound, and the font that could not arrive stays on for the next start.
#include "tests/support/SilentListener.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/activation/ActivationTestSupport.h"
#include "tests/app/AppTestSupport.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/FontRecordReader.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::activation::FontRegistrationEngine;
using glyphard::library::CPackage;
using glyphard::library::ForEachCatalogueFont;
using glyphard::library::Win32LibraryFolderSystem;
using glyphard::library::_FontInfo;

using common::Cp949ToWide;
using common::JoinPath;
using common::ReadWholeFile;
using common::XML_Load;
using common::XML_Save;
using common::XmlNode;
using common::XmlParseOptions;

namespace {

using namespace app_test;

constexpr int kSignInButton = 1060;
constexpr int kCloseButton = 1109;
constexpr int kIdEdit = 1002;
constexpr int kPasswordEdit = 1003;
constexpr int kSignInDialogButton = 1066;
constexpr wchar_t kFont[] = L"NanumSquareR.ttf";
// The close waits for the pass at most its patience of 10 s; the download itself ends at the
// stop at once. The rest is the close's own work under Wine.
constexpr auto kCloseBound = 25s;

std::wstring EnvironmentValue(const wchar_t* name) {
    wchar_t value[1024] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
    return length == 0 || length >= 1024 ? std::wstring() : std::wstring(value, length);
}

class PassCloseTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        service = EnvironmentValue(L"GH_SERVICE_URL");
        ASSERT_FALSE(service.empty()) << "run through with_service.sh";
        ASSERT_TRUE(silent.Listening());
        Win32LibraryFolderSystem system;
        library.InitFolders(system);
        WriteMachineValue(L"First2", L"No");
        WriteMachineValue(L"AutoLogin", L"0");
        WriteMachineValue(L"GlyphardURL", service);
        WriteMachineValue(L"FontFileURL", silent.Url() + L"/");
        WriteConfig("Log=1\r\nAutoStart=0\r\n");
    }

    // The account's catalogue as the service gives it, with the one font switched on: the
    // sign-in keeps that choice and the pass that follows fetches the font.
    void WriteCatalogueWithTheFontOn() {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(L"Z:" + Slashed(EnvironmentValue(L"GH_SERVICE_DATA")) + L"\\catalogue\\demo.xml", bytes));
        std::wstring text = Cp949ToWide(bytes);
        const std::wstring off = L"<ACTIVE>0</ACTIVE>\n<FILENAME>" + std::wstring(kFont) + L"<";
        const std::size_t at = text.find(off);
        ASSERT_NE(at, std::wstring::npos);
        text.replace(at, off.size(), L"<ACTIVE>1</ACTIVE>\n<FILENAME>" + std::wstring(kFont) + L"<");
        XmlNode root;
        XmlParseOptions options;
        ASSERT_NE(root.Load(text.c_str(), options), nullptr);
        ASSERT_TRUE(XML_Save(CatalogueDocument(), root));
    }
    // No copy of the font on this machine: it can only come from the service.
    void RemoveTheFontsCopies() {
        _FontInfo font;
        font.FILENAME = kFont;
        RecordingFontTable table;
        ControlledFetcher fetcher;
        FontRegistrationEngine engine(library, table, fetcher);
        for (const std::wstring& copy : {library.FindStoredFontFile(font), engine.GetRegisteredPath(font)}) {
            ::SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(copy.c_str());
            ASSERT_EQ(::GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES) << testing::PrintToString(copy);
        }
    }
    std::wstring SavedState() const {
        std::wstring active = L"<none>";
        XmlNode root;
        if (!XML_Load(CatalogueDocument(), root)) return L"<unreadable>";
        ForEachCatalogueFont(root, [&](const _FontInfo& font, XmlNode&) {
            if (font.FILENAME == kFont) active = font.ACTIVE;
        });
        return active;
    }
    std::wstring CatalogueDocument() const { return (folder / L"demo.info").wstring(); }
    static std::wstring Slashed(std::wstring path) {
        for (wchar_t& c : path) {
            if (c == L'/') c = L'\\';
        }
        return path;
    }

    HWND Shown(const wchar_t* title) const { return ShownWindowOf(running->Id(), L"#32770", title); }
    void Press(HWND window, int id) {
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
    }

    std::wstring service;
    SilentListener silent{SilentListener::Connections::kHeld};
    CPackage library;
    std::unique_ptr<RunningProgram> running;
};

}  // namespace

TEST_F(PassCloseTest, TheCloseEndsTheProcessWhileTheFontDownloadGetsNoAnswer) {
    WriteCatalogueWithTheFontOn();
    RemoveTheFontsCopies();
    running = std::make_unique<RunningProgram>(program, L"Y", folder.wstring());
    ASSERT_TRUE(running->Started());
    HWND window = running->WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr) << running->Describe();

    Press(window, kSignInButton);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Shown(L"로그인")) != nullptr; }, 20s));
    ::SendMessageW(::GetDlgItem(dialog, kIdEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"demo"));
    ::SendMessageW(::GetDlgItem(dialog, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"glyphard"));
    Press(dialog, kSignInDialogButton);
    // The pass after the sign-in has asked the silent service for the font.
    ASSERT_TRUE(WaitFor([&] { return silent.Connections() > 0; }, 60s)) << "the font was never asked for";

    Press(window, kCloseButton);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = Shown(L"확인")) != nullptr; }, 30s));
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(running->Ended(kCloseBound)) << "the process stays after the close";
    EXPECT_EQ(running->ExitCode(), 0u);
    EXPECT_EQ(SavedState(), L"1") << "the font that could not arrive was switched off";
}
