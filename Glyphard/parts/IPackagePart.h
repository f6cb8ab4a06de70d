#pragma once
// Seam of the package page and package installation: list 1007, progress bar 1019, button 1070,
// WM_USER+3, command 1079 (choose a package file), the "install" argument, WM_COPYDATA and
// removable drives (WM_DEVICECHANGE).
//
// Implemented in Glyphard/packages/ (CreatePackagePart).

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Glyphard/parts/IMainWindowHost.h"
#include "Glyphard/library/PackageRow.h"
#include "winkit/SliceBudget.h"

namespace glyphard {

class IPackagePart {
public:
    virtual ~IPackagePart() = default;

    // Start-up (OnInitDialog): controls placed; attach to list 1007 and progress bar 1019.
    virtual void Attach() = 0;
    // Library reload and close: empty the package list.
    virtual void ClearList() = 0;
    // Library reload, once the package document and the catalogue are read: fill the package
    // list from both.
    virtual void LoadList() = 0;
    // The same a share at a time, with the package document's rows read beforehand (on the
    // reload's thread): BeginList takes them and the catalogue's, FillListSlice adds rows until
    // `budget` is spent; true once every row is in.
    virtual void BeginList(std::vector<PackageRow> documentRows) = 0;
    virtual bool FillListSlice(const winkit::SliceBudget& budget) = 0;

    // WM_USER+3 and button 1070: remove the package selected in 1007. The result is the
    // message's answer (-1 when nothing was selected).
    virtual LRESULT RemoveSelected() = 0;
    // Button 1070 tells a missing selection in words of its own.
    virtual void OnRemoveButton() { RemoveSelected(); }
    // Start-up with "install" PATH, and WM_COPYDATA: install the package file at `path`. The
    // window has only turned the text into UTF-16; the path is outside input.
    virtual void InstallPackageFile(const std::wstring& path) = 0;
    // Command 1079: choose a package file (.pck) in a file dialog and install it.
    virtual void ChoosePackageFile() = 0;
    // WM_DEVICECHANGE, handed on unchanged; the result is the message's answer.
    virtual LRESULT OnDeviceChange(WPARAM event, LPARAM data) = 0;
};

std::unique_ptr<IPackagePart> CreatePackagePart(IMainWindowHost& host);

}  // namespace glyphard
