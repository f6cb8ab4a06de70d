#pragma once
// A library in a scratch folder, a font table that records its calls, a fetcher under the
// test's control.

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "Glyphard/activation/FontFetcher.h"
#include "Glyphard/activation/FontTable.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"

// The library's real folder services, below a scratch folder instead of the all-users folder.
class ScratchFolderSystem : public glyphard::library::Win32LibraryFolderSystem {
public:
    explicit ScratchFolderSystem(std::wstring root) : root_(std::move(root)) {}
    std::wstring CommonAppData() override { return root_; }

private:
    std::wstring root_;
};

class RecordingFontTable : public glyphard::activation::IFontTable {
public:
    int Add(const std::wstring& path) override {
        adds.push_back(path);
        if (real) return system.Add(path);
        // Being listed in failing is enough to make Add return 0; the bool stored with the path is
        // not read.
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
