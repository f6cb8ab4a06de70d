#pragma once
// What the Windows benchmarks give the library: folders under one root of their own and no
// network.

#include <windows.h>

#include <string>
#include <utility>

#include "activation/FontFetcher.h"
#include "library/LibraryFolderSetup.h"

class BenchFolders : public glyphard::library::ILibraryFolderSystem {
public:
    explicit BenchFolders(std::wstring root) : root_(std::move(root)) {}
    std::wstring CommonAppData() override { return root_; }
    std::wstring TempFolder() override { return root_ + L"\\tmp\\"; }
    bool FolderExists(const std::wstring& path) override { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
    bool CreateFolder(const std::wstring& path, bool) override { return CreateDirectoryW(path.c_str(), nullptr) != FALSE; }
    bool MoveFolder(const std::wstring&, const std::wstring&) override { return false; }
    bool DeleteFolder(const std::wstring&) override { return false; }

private:
    std::wstring root_;
};

class NoFetcher : public glyphard::activation::IFontFetcher {
public:
    bool IsOnline() override { return false; }
    bool Fetch(const std::wstring&, const std::wstring&, const std::atomic<bool>*) override { return false; }
};
