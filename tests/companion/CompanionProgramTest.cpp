// The companion lettering program in the real program, against the local service: its first use
// (folder, files, fonts registered and seen by another process, started in its folder, manifest
// last), a start without download when nothing changed, an unsigned program refused, and a close
// during a slow download that leaves no file under a final name.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/AppTestSupport.h"
#include "tests/online/OnlineTestSupport.h"
#include "Glyphard/activation/RegisteredCopyNames.h"
#include "common/codec/StoredDocument.h"
#include "Glyphard/online/HttpRequest.h"
#include "Glyphard/res/resource.h"
#include "common/xml/XmlNode.h"

using glyphard::activation::CompanionCopyName;
using glyphard::online::HttpRequest;

using common::XML_Load;
using common::XmlGetChildValue;
using common::XmlNode;

namespace {

using namespace app_test;
namespace fs = std::filesystem;

constexpr wchar_t kFace[] = L"Glyphard Scriblet Sans";
constexpr wchar_t kFontsKey[] = L"software\\Microsoft\\Windows NT\\CurrentVersion\\fonts";
// A signature that cannot be verified does not verify later: the text promises no retry.
constexpr wchar_t kRefused[] = L"Scriblet 프로그램의 서명을 확인할 수 없어 프로그램을 실행하지 않았습니다.";

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::wstring Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return std::wstring(text.begin(), text.end());
}

std::wstring FontsValue(const std::wstring& name) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kFontsKey, name.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return {};
    return data;
}

// Another process looks for the face (exit code 0 when found).
bool FoundByAnotherProcess(const std::wstring& face) {
    const std::wstring probe = HostPathForWine(GH_FONT_PROBE_EXE);
    std::wstring commandLine = L"\"" + probe + L"\" \"" + face + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info)) {
        return false;
    }
    ::CloseHandle(info.hThread);
    DWORD code = 99;
    if (::WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0) ::GetExitCodeProcess(info.hProcess, &code);
    ::CloseHandle(info.hProcess);
    return code == 0;
}

int CompanionRequests() {
    std::wstring answer;
    if (!HttpRequest(ServiceUrl() + L"/test/companionrequests", answer)) return -1;
    return _wtoi(answer.c_str());
}

class CompanionTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
        WriteMachineValue(L"First2", L"No");
        WriteMachineValue(L"TrustedPublisher", Trimmed(ReadBytes(ServiceDataFile(L"scribpad_update/publisher.txt"))));
        WriteConfig("Log=1\r\nAutoStart=0\r\n");
        companion = folder / L"ext" / L"Scriblet";
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, (std::wstring(kFace) + L" (TrueType)").c_str());
    }
    void TearDown() override {
        running.reset();
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, (std::wstring(kFace) + L" (TrueType)").c_str());
        ProgramFolderTest::TearDown();
    }

    // The program against the service, or one of its switches ("/test/<switch>").
    HWND Start(const std::wstring& serviceSwitch = L"") {
        WriteMachineValue(L"GlyphardURL", ServiceUrl() + serviceSwitch);
        running = std::make_unique<RunningProgram>(program, L"noupdate", folder.wstring());
        HWND window = running->WaitForShownMainWindow(60s);
        if (window != nullptr) Settled(window);
        return window;
    }
    static void PressCompanion(HWND window) {
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_COMPANION, BN_CLICKED), 0);
    }
    bool Has(const wchar_t* name) const { return fs::exists(companion / name); }
    bool HasPartialFile() const {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(companion, error))
            if (entry.path().extension() == L".part") return true;
        return false;
    }
    fs::file_time_type Written(const wchar_t* name) const { return fs::last_write_time(companion / name); }
    // The folder the companion was started in, as it wrote it.
    std::wstring StartedIn() const {
        const std::string bytes = ReadBytes(companion / L"Scriblet.started");
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    }
    bool CloseProgram() {
        ::PostMessageW(running->WaitForMainWindow(5s, false), WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
        HWND question = nullptr;
        if (!WaitFor([&] { return (question = ShownWindowOf(running->Id(), L"#32770", L"확인")) != nullptr; }, 30s))
            return false;
        ::PostMessageW(question, WM_COMMAND, IDYES, 0);
        return running->Ended(120s);
    }

    fs::path companion;
    std::unique_ptr<RunningProgram> running;
};

TEST_F(CompanionTest, FirstUseFetchesRegistersAndStartsItThenAnUnchangedManifestStartsItAtOnce) {
    HWND window = Start();
    ASSERT_NE(window, nullptr) << running->Describe();
    PressCompanion(window);
    // The companion writes its mark once the file exists: its content is waited for too.
    ASSERT_TRUE(WaitFor([&] { return !StartedIn().empty(); }, 90s)) << LogBytes();

    EXPECT_TRUE(fs::equivalent(fs::path(StartedIn()), companion)) << testing::PrintToString(StartedIn());
    // The manifest is the one served, written after every file arrived.
    XmlNode stored;
    ASSERT_TRUE(XML_Load((companion / L"update.dat").wstring(), stored));
    EXPECT_EQ(XmlGetChildValue(&stored, L"VERSION"), L"1.0.0.2");
    EXPECT_GE(Written(L"update.dat"), Written(L"Scriblet.exe"));
    EXPECT_GE(Written(L"update.dat"), Written(L"Scribpad.xml"));
    EXPECT_FALSE(HasPartialFile());

    // The font left the companion's folder for the catalogue base, under a name of its own.
    EXPECT_FALSE(Has(L"ScribletSans.ttf"));
    const std::wstring registered = FontsValue(std::wstring(kFace) + L" (TrueType)");
    ASSERT_FALSE(registered.empty()) << "no Fonts value for the companion's face";
    EXPECT_EQ(fs::path(registered).filename().wstring(), CompanionCopyName(L"ScribletSans.ttf"));
    EXPECT_TRUE(fs::exists(registered));
    EXPECT_TRUE(FoundByAnotherProcess(kFace));

    // Unchanged: started again with the manifest request alone, no progress, no download.
    ASSERT_TRUE(fs::remove(companion / L"Scriblet.started"));
    const auto programWritten = Written(L"Scriblet.exe");
    const int before = CompanionRequests();
    PressCompanion(window);
    ASSERT_TRUE(WaitFor([&] { return !StartedIn().empty(); }, 60s)) << LogBytes();
    EXPECT_EQ(CompanionRequests(), before + 1);
    EXPECT_EQ(Written(L"Scriblet.exe"), programWritten);
}

// A program without the pinned publisher's signature never gets its name, is not started, and
// the user is told; the manifest is not stored, so the next press tries again.
TEST_F(CompanionTest, AnUnsignedCompanionIsNotStarted) {
    HWND window = Start(L"/test/unsignedcompanion");
    ASSERT_NE(window, nullptr) << running->Describe();
    PressCompanion(window);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = ShownWindowOf(running->Id(), L"#32770", L"Glyphard")) != nullptr; }, 90s))
        << LogBytes();
    wchar_t text[512] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 512);
    EXPECT_EQ(std::wstring(text), kRefused);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);

    EXPECT_FALSE(Has(L"Scriblet.exe"));
    EXPECT_FALSE(Has(L"Scriblet.started"));
    EXPECT_FALSE(Has(L"update.dat"));
    EXPECT_FALSE(HasPartialFile());
    EXPECT_NE(LogBytes().find("Scriblet.exe.new refused"), std::string::npos) << LogBytes();
}

// One run at a time, and the close stops the download at its next notification: nothing is left
// under a final name, no manifest, and the program ends.
TEST_F(CompanionTest, ASecondPressWaitsAndClosingDuringASlowDownloadLeavesNoPartialFile) {
    HWND window = Start(L"/test/slowcompanion");
    ASSERT_NE(window, nullptr) << running->Describe();
    const int before = CompanionRequests();
    PressCompanion(window);
    // The manifest and the first file were asked for; the file takes many seconds to arrive.
    ASSERT_TRUE(WaitFor([&] { return CompanionRequests() == before + 2; }, 60s)) << LogBytes();
    PressCompanion(window);
    ASSERT_TRUE(Settled(window));
    EXPECT_EQ(CompanionRequests(), before + 2) << "a second press started another check";

    ASSERT_TRUE(CloseProgram()) << running->Describe();
    EXPECT_EQ(running->ExitCode(), 0u);
    for (const wchar_t* name : {L"ScribletSans.ttf", L"Scribpad.xml", L"Scriblet.exe", L"update.dat"}) {
        EXPECT_FALSE(Has(name)) << testing::PrintToString(std::wstring(name));
    }
    EXPECT_FALSE(HasPartialFile());
}

}  // namespace
