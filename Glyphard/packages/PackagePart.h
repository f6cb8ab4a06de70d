#pragma once
// The main window's package page and package entry points in one piece: the package list
// (1007) and the removal progress bar (1019), the removal (button 1070, WM_USER+3), the file
// dialog (command 1079), removable drives (WM_DEVICECHANGE), paths sent by other programs
// (WM_COPYDATA) and the "install" argument.

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Glyphard/packages/PackageInstaller.h"
#include "Glyphard/packages/PackageListView.h"
#include "Glyphard/packages/PackageRemover.h"
#include "Glyphard/parts/IPackagePart.h"
#include "winkit/ProgressBar.h"

namespace glyphard {

class PackagePart final : public IPackagePart {
public:
    struct Environment {
        std::wstring programFolder;
        std::wstring fontFolder;  // the package fallback store
        std::wstring webPageUrl;  // HanvaFontURL
        // Opens the maker's web page from the installation dialog (tests replace it).
        std::function<void(const std::wstring& url)> openPage;
    };

    PackagePart(IMainWindowHost& host, Environment environment);

    // IPackagePart
    void Attach() override;
    void ClearList() override;
    void LoadList() override;
    void BeginList(std::vector<PackageRow> documentRows) override;
    bool FillListSlice(const winkit::SliceBudget& budget) override;
    LRESULT RemoveSelected() override;
    void OnRemoveButton() override;
    void InstallPackageFile(const std::wstring& path) override;
    void ChoosePackageFile() override;
    LRESULT OnDeviceChange(WPARAM event, LPARAM data) override;

    // The package list's rows.
    void AddPackageRow(const library::_FontInfo& record, int count) { list_.AddPackageRow(record, count); }

    // An installation or a removal is running (its loop dispatches messages meanwhile).
    bool Busy() const;

    PackageListView& List() { return list_; }
    PackageInstaller* Installer() { return installer_.get(); }
    PackageRemover* Remover() { return remover_.get(); }

private:
    IMainWindowHost& host_;
    Environment env_;
    PackageListView list_;
    winkit::ProgressBar progress_;
    std::unique_ptr<PackageInstaller> installer_;
    std::unique_ptr<PackageRemover> remover_;
    // The rows BeginList took, going into the list a share at a time.
    std::vector<PackageRow> pendingRows_;
    std::size_t nextRow_ = 0;
};

}  // namespace glyphard
