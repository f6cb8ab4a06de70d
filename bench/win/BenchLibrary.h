#pragma once
// What the Windows benchmarks give the library: folders under one root of their own and no
// network.

#include <windows.h>

#include <string>
#include <utility>

#include "Glyphard/activation/FontFetcher.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"

class BenchFolders : public glyphard::library::Win32LibraryFolderSystem {
public:
    explicit BenchFolders(std::wstring root) : root_(std::move(root)) {}
    std::wstring CommonAppData() override { return root_; }

private:
    std::wstring root_;
};

class NoFetcher : public glyphard::activation::IFontFetcher {
public:
    bool IsOnline() override { return false; }
    bool Fetch(const std::wstring&, const std::wstring&, const std::atomic<bool>*) override { return false; }
};
