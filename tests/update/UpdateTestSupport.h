#pragma once
// A program folder for the update tests: copies of the real programs, the product's registry key
// pointing at the local service's update channel, an installed manifest of a chosen version, and
// what the windows of the programs show.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/AppTestSupport.h"
#include "tests/online/OnlineTestSupport.h"
#include "common/codec/StoredDocument.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

namespace update_test {

using namespace app_test;

inline constexpr wchar_t kUpdaterTitle[] = L"Glyphard Updater";
inline constexpr wchar_t kQuestion[] = L"업데이트 버전이 있습니다.\n업데이트를 진행하시겠습니까?";

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}


// The thumbprint of the test publisher that signed the service's release programs.
inline std::wstring PublisherThumbprint() {
    std::string text = ReadBytes(ServiceDataFile(L"update/publisher.txt"));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return std::wstring(text.begin(), text.end());
}

// A release file as the service serves it.
inline std::string ReleaseFile(const std::wstring& release, const std::wstring& name) {
    return ReadBytes(ServiceDataFile(L"update/" + release + L"/" + name));
}

inline std::wstring TextOfItem(HWND window, int id) {
    wchar_t text[512] = {};
    ::GetDlgItemTextW(window, id, text, 512);
    return text;
}

// The message box of `process` with this caption, once shown.
inline HWND WaitForMessageBox(DWORD process, const wchar_t* caption, std::chrono::milliseconds limit = 30s) {
    HWND box = nullptr;
    WaitFor([&] { return (box = ShownWindowOf(process, L"#32770", caption)) != nullptr &&
                         ::GetDlgItem(box, 0xFFFF) != nullptr; },
            limit);
    return box;
}

// A message box with this caption of whichever process shows it, once shown.
inline HWND WaitForAnyMessageBox(const wchar_t* caption, std::chrono::milliseconds limit = 30s) {
    HWND box = nullptr;
    WaitFor(
        [&] {
            for (auto [window, process] : TopLevelWindows(L"#32770", caption)) {
                if (::IsWindowVisible(window) && ::GetDlgItem(window, 0xFFFF) != nullptr) box = window;
            }
            return box != nullptr;
        },
        limit);
    return box;
}

class UpdateFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
        WriteMachineValue(L"First2", L"No");
        WriteMachineValue(L"GlyphardURL", ServiceUrl());
        WriteMachineValue(L"UpdateURL", ServiceUrl() + L"/update2/");
        WriteMachineValue(L"TrustedPublisher", PublisherThumbprint());
        WriteConfig("Log=1\r\nAutoStart=0\r\n");
        updater = (folder / L"GlyphardUpdater.exe").wstring();
        ASSERT_TRUE(::CopyFileW(HostPathForWine(GH_UPDATER_EXE).c_str(), updater.c_str(), FALSE));
        std::filesystem::create_directories(folder / L"update");
        std::filesystem::create_directories(folder / L"docs");  // the subfolder release files go to
    }

    void UseChannel(const wchar_t* channel) { WriteMachineValue(L"UpdatePermission", channel); }

    // The installed manifest: a release of `version` with one file.
    void InstallManifest(const std::wstring& version) {
        common::XmlNode root;
        root.name = L"UPDATE";
        root.AppendChild(L"UPDATEDATE", L"20261201");
        root.AppendChild(L"VERSION", version);
        root.AppendChild(L"FILECOUNT", L"1");
        root.AppendChild(L"TRANSFERSIZE", L"24");
        common::XmlNode* entry = root.AppendChild(L"FILELIST", L"")->AppendChild(L"FILE", L"");
        entry->AppendChild(L"FILENAME", L"Release.txt_0001");
        entry->AppendChild(L"FILESIZE", L"24");
        ASSERT_TRUE(common::XML_Save((folder / L"GlyphardUpdater.dat").wstring(), root));
    }
    // The installed manifest exactly as the channel serves it.
    void InstallServedManifest(const wchar_t* channel) {
        common::XmlNode root;
        ASSERT_TRUE(common::XML_Load_Plain(ServiceDataFile(std::wstring(L"update/channels/") + channel + L".xml"), root));
        ASSERT_TRUE(common::XML_Save((folder / L"GlyphardUpdater.dat").wstring(), root));
    }
    std::wstring InstalledVersion() const {
        common::XmlNode root;
        if (!common::XML_Load((folder / L"GlyphardUpdater.dat").wstring(), root)) return L"<none>";
        return common::XmlGetChildValue(&root, L"VERSION");
    }
    bool Has(const std::wstring& relative) const { return std::filesystem::exists(folder / relative); }
    void Write(const std::wstring& relative, const std::string& bytes) const {
        std::ofstream(folder / relative, std::ios::binary) << bytes;
    }
    std::string Bytes(const std::wstring& relative) const { return ReadBytes(folder / relative); }

    std::wstring updater;
};

}  // namespace update_test
