#pragma once
// A library in a scratch folder, a font table that records its calls, a fetcher under the
// test's control.

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "activation/FontFetcher.h"
#include "activation/FontTable.h"
#include "library/CPackage.h"

class ScratchFolderSystem : public glyphard::library::ILibraryFolderSystem {
public:
    explicit ScratchFolderSystem(std::wstring root) : root_(std::move(root)) {}
    std::wstring CommonAppData() override { return root_; }
    std::wstring TempFolder() override { return root_ + L"\\tmp\\"; }
    bool FolderExists(const std::wstring& path) override {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    bool CreateFolder(const std::wstring& path, bool) override { return CreateDirectoryW(path.c_str(), nullptr) != FALSE; }
    bool MoveFolder(const std::wstring&, const std::wstring&) override { return false; }
    bool DeleteFolder(const std::wstring&) override { return false; }

private:
    std::wstring root_;
};

class RecordingFontTable : public glyphard::activation::IFontTable {
public:
    int Add(const std::wstring& path) override {
        adds.push_back(path);
        if (real) return system.Add(path);
        return failing.count(path) != 0 ? 0 : 1;
    }
    bool Remove(const std::wstring& path) override {
        removes.push_back(path);
        return real ? system.Remove(path) : true;
    }
    void BroadcastChange() override { ++broadcasts; }

    bool real = false;  // make the system calls as well
    glyphard::activation::SystemFontTable system;
    std::map<std::wstring, bool> failing;
    std::vector<std::wstring> adds, removes;
    int broadcasts = 0;
};

// The calling thread's ANSI code page for the length of a test: names derived in it follow the
// thread's locale (1252 for a Western Windows, 949 for a Korean one).
class ThreadCodePage {
public:
    explicit ThreadCodePage(LANGID language) : before_(::GetThreadLocale()) {
        ok_ = ::SetThreadLocale(MAKELCID(language, SORT_DEFAULT)) != FALSE;
    }
    ~ThreadCodePage() { ::SetThreadLocale(before_); }
    ThreadCodePage(const ThreadCodePage&) = delete;
    ThreadCodePage& operator=(const ThreadCodePage&) = delete;
    bool Set() const { return ok_; }

    static LANGID Western() { return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); }
    static LANGID Korean() { return MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN); }

private:
    LCID before_;
    bool ok_ = false;
};

class ControlledFetcher : public glyphard::activation::IFontFetcher {
public:
    bool IsOnline() override { return online; }
    bool Fetch(const std::wstring& fileName, const std::wstring& target, const std::atomic<bool>*) override {
        fetched.push_back(fileName);
        auto file = files.find(fileName);
        if (file == files.end()) return false;
        HANDLE out = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (out == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        WriteFile(out, file->second.data(), static_cast<DWORD>(file->second.size()), &written, nullptr);
        CloseHandle(out);
        return true;
    }

    bool online = true;
    std::map<std::wstring, std::string> files;
    std::vector<std::wstring> fetched;
};
