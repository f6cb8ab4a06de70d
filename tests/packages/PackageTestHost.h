#pragma once
// The library, the registration engine and the package part over a scratch folder, attached to
// a stand-in main window; shared by the installation and removal window tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ActivationTestSupport.h"
#include "ModalScript.h"
#include "PackageWindowHost.h"
#include "activation/FontRegistrationEngine.h"
#include "library/FontRecordReader.h"
#include "packages/PackagePart.h"
#include "winkit/MessagePump.h"
#include "xml/XmlNode.h"

namespace package_test {

class PackageTestHost : public ::testing::Test {
protected:
    void SetUp() override {
        root.MakeFolder(L"common");
        root.MakeFolder(L"program");
        ScratchFolderSystem system(root.File(L"common"));
        package.InitFolders(system);
        ASSERT_TRUE(host.Open());

        glyphard::PackagePart::Environment environment;
        environment.install.programFolder = ProgramFolder();
        environment.install.fontFolder = package.Folders().packageFallbackStore;
        environment.install.webPageUrl = L"http://127.0.0.1/hanvafont";
        environment.install.signedInUserId = [this] { return userId; };
        // The window only posts its reload; the library's tables change when it arrives.
        environment.install.reloadLibrary = [this] { ++reloads; };
        environment.install.openPage = [this](const std::wstring& url) { openedPages.push_back(url); };
        environment.views.clearFontList = [this] { ++fontListClears; };
        environment.views.rebuildTree = [this] { RebuildPackageList(); };
        part.Attach(host.Handle(), environment);
        host.part = &part;
    }

    void TearDown() override {
        host.part = nullptr;
        host.Destroy();
    }

    std::wstring ProgramFolder() const { return root.File(L"program"); }
    std::wstring DocumentPath() const { return JoinPath(ProgramFolder(), L"Package.dat"); }
    const LibraryFolders& Folders() const { return package.Folders(); }

    // The package branch of the group tree as far as the package list sees it.
    void RebuildPackageList() {
        part.ClearPackageList();
        const XmlNode* list = XmlFindChild(&package.m_packageRoot, L"PackageList");
        if (list == nullptr) return;
        for (const auto& element : list->children) {
            _FontInfo record;
            ReadGroupInfo(list, record);
            if (!ReadPackageInfo(element.get(), record)) continue;
            const std::vector<_FontInfo> fonts = ReadPackageFonts(*element);
            part.AddPackageRow(fonts.empty() ? record : fonts.front(), static_cast<int>(CountDistinctFonts(fonts)));
        }
    }

    // The start-up pass over the package document: every font into the library, the active
    // ones registered.
    void RegisterPackageDocument() {
        const XmlNode* list = XmlFindChild(&package.m_packageRoot, L"PackageList");
        if (list == nullptr) return;
        for (const auto& element : list->children) {
            for (const _FontInfo& font : ReadPackageFonts(*element)) {
                package.PutFont(font);
                if (IsActive(font)) {
                    EXPECT_TRUE(engine.RegisterFont(font)) << font.FILENAME;
                }
            }
        }
    }

    std::vector<std::wstring> ListNames() {
        std::vector<std::wstring> names;
        for (int row = 0; row < part.List().Count(); ++row) names.push_back(part.List().RowName(row));
        return names;
    }

    // Every file below the scratch root, relative to it.
    std::set<std::wstring> AllFiles() const {
        std::set<std::wstring> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Native())) {
            if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), root.Native()).wstring());
        }
        return files;
    }

    // Pumps this thread's messages until the script has run and no installation or removal is busy.
    bool RunUntilDone(ModalScript& script) {
        return winkit::PumpUntil([&] { return script.Finished() && !part.Busy(); }, 60000);
    }

    ScratchFolder root;
    CPackage package;
    RecordingFontTable table;
    ControlledFetcher fetcher;
    FontRegistrationEngine engine{package, table, fetcher};
    PackageWindowHost host;
    glyphard::PackagePart part{package, engine};

    std::wstring userId;
    int reloads = 0;
    int fontListClears = 0;
    std::vector<std::wstring> openedPages;
};

}  // namespace package_test
