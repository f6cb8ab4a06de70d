#pragma once
// The library, the registration engine and the package part over a scratch folder, attached to
// a stand-in main window that offers the part what the main window offers it; shared by the
// installation and removal window tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/activation/ActivationTestSupport.h"
#include "tests/support/QuietMainWindowHost.h"
#include "tests/packages/ModalScript.h"
#include "tests/packages/PackageWindowHost.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/library/FontRecordReader.h"
#include "Glyphard/library/FontInfo.h"
#include "Glyphard/skin/FontProgressDlg.h"
#include "Glyphard/activation/ProgressView.h"
#include "Glyphard/packages/PackagePart.h"
#include "winkit/MessagePump.h"
#include "common/xml/XmlNode.h"

namespace package_test {

// Neither installations nor removals use the main window's progress window.
class SilentProgress final : public glyphard::activation::IProgressView {
public:
    void OpenProgress(bool) override {}
    void SetTitle(const std::wstring&) override {}
    void SetItem(const std::wstring&) override {}
    void SetRange(int, int) override {}
    void SetPos(int) override {}
    void ResetProgress() override {}
};

class PackageTestHost : public ::testing::Test, public QuietMainWindowHost {
protected:
    void SetUp() override {
        root.MakeFolder(L"common");
        root.MakeFolder(L"program");
        ScratchFolderSystem system(root.File(L"common"));
        package.InitFolders(system);
        ASSERT_TRUE(host.Open());

        glyphard::PackagePart::Environment environment;
        environment.programFolder = ProgramFolder();
        environment.fontFolder = package.Folders().packageFallbackStore;
        environment.webPageUrl = L"http://127.0.0.1/hanvafont";
        environment.openPage = [this](const std::wstring& url) { openedPages.push_back(url); };
        part = std::make_unique<glyphard::PackagePart>(*this, environment);
        part->Attach();
        host.part = part.get();
    }

    void TearDown() override {
        host.part = nullptr;
        part.reset();
        host.Destroy();
    }

    // What the main window offers the part.
    HWND Window() const override { return host.Handle(); }
    glyphard::library::CPackage& Library() override { return package; }
    glyphard::activation::FontRegistrationEngine& Registration() override { return engine; }
    glyphard::activation::IProgressView& Progress() override { return progressView; }
    int CurrentTab() const override { return glyphard::kPackagePage; }
    bool IsClosing() const override { return false; }
    void StartTimer(UINT_PTR, UINT) override {}
    void ScheduleLibrarySave() override {}
    bool SavePendingLibraryChanges() override {
        ++pendingSaves;
        return true;
    }
    void RequestLibraryReload() override { ++reloads; }
    void ReloadLibrary(glyphard::library::LibraryActionQueue::Run&) override { ++reloads; }
    std::wstring SignedInUserId() const override { return userId; }
    void ClearLibraryView() override {
        ++viewClears;
        part->ClearList();
    }
    // The group tree's part of the rebuild is the browser's; the package list is the part's own.
    void RebuildLibraryView() override { RebuildPackageList(); }

    std::wstring ProgramFolder() const { return root.File(L"program"); }
    std::wstring DocumentPath() const { return common::JoinPath(ProgramFolder(), L"Package.dat"); }
    const glyphard::library::LibraryFolders& Folders() const { return package.Folders(); }

    void RebuildPackageList() {
        part->ClearList();
        part->LoadList();
    }

    // The start-up pass over the package document: every font into the library, the active
    // ones registered.
    void RegisterPackageDocument() {
        const common::XmlNode* list = common::XmlFindChild(&package.m_packageRoot, L"PackageList");
        if (list == nullptr) return;
        for (const auto& element : list->children) {
            for (const glyphard::library::_FontInfo& font : glyphard::library::ReadPackageFonts(*element)) {
                package.PutFont(font);
                if (glyphard::library::IsActive(font)) {
                    EXPECT_TRUE(engine.RegisterFont(font)) << font.FILENAME;
                }
            }
        }
    }

    std::vector<std::wstring> ListNames() {
        std::vector<std::wstring> names;
        for (int row = 0; row < part->List().Count(); ++row) names.push_back(part->List().RowName(row));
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

    // Pumps this thread's messages until the script has run and the library's queue is idle.
    bool RunUntilDone(ModalScript& script) {
        return winkit::PumpUntil([&] { return script.Finished() && ActionsIdle(); }, 60000);
    }
    bool Settle() { return winkit::PumpUntil([&] { return ActionsIdle(); }, 60000); }

    // An installation as a library action, run to its end; its result.
    int InstallNow(const std::wstring& path) {
        int result = -2;
        Actions().Enqueue(glyphard::library::LibraryAction::kInstall, [&](glyphard::library::LibraryActionQueue::Run& run) {
            result = part->Installer()->InstallPackage(path, run);
        });
        EXPECT_TRUE(Settle());
        return result;
    }
    // The removal of a row of the package list as a library action, run to its end.
    bool RemoveNow(int row) {
        bool removed = false;
        const std::wstring code = part->List().RowCode(row);
        const std::wstring name = part->List().RowName(row);
        Actions().Enqueue(glyphard::library::LibraryAction::kRemove, [&](glyphard::library::LibraryActionQueue::Run& run) {
            removed = part->Remover()->RemovePackage(code, name, run);
        });
        EXPECT_TRUE(Settle());
        return removed;
    }
    // The library held by another action (a start-up pass) until the completion is released.
    glyphard::library::LibraryActionQueue::Completion HoldLibrary() {
        glyphard::library::LibraryActionQueue::Completion held;
        Actions().Enqueue(glyphard::library::LibraryAction::kPass,
                          [&held](glyphard::library::LibraryActionQueue::Run& run) { held = run.Keep(); });
        EXPECT_TRUE(winkit::PumpUntil([&] { return Actions().Kept(); }, 10000));
        return held;
    }

    ScratchFolder root;
    glyphard::library::CPackage package;
    RecordingFontTable table;
    ControlledFetcher fetcher;
    glyphard::activation::FontRegistrationEngine engine{package, table, fetcher};
    PackageWindowHost host;
    SilentProgress progressView;
    std::unique_ptr<glyphard::PackagePart> part;

    std::wstring userId;
    int reloads = 0;
    int pendingSaves = 0;
    int viewClears = 0;
    std::vector<std::wstring> openedPages;
};

}  // namespace package_test
