#pragma once
// A fresh folder under the system's temporary folder for one test, removed with its contents.
// Paths are handed out in the program's form: UTF-16 with "\" separators.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "common/io/FileSystem.h"
#include "common/text/TextConversion.h"

class ScratchFolder {
public:
    ScratchFolder() {
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        const std::string name = "gh-test-" + std::to_string(random()) + "-" + std::to_string(++counter);
        native_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(native_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(native_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring Path() const { return ProgramForm(native_); }
    std::wstring File(std::wstring_view name) const { return common::JoinPath(Path(), name); }
    const std::filesystem::path& Native() const { return native_; }

    bool Exists(std::wstring_view name) const { return std::filesystem::exists(Native(name)); }
    void MakeFolder(std::wstring_view name) const { std::filesystem::create_directories(Native(name)); }
    void WriteText(std::wstring_view name, const std::string& bytes) const {
        std::ofstream out(Native(name), std::ios::binary);
        out << bytes;
    }

    // Names of everything in the folder, so a test can see that no temporary file stayed.
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::directory_iterator(native_))
            names.push_back(ProgramForm(entry.path().filename()));
        return names;
    }

private:
    std::filesystem::path Native(std::wstring_view name) const {
#ifdef _WIN32
        return native_ / std::wstring(name);
#else
        return native_ / common::WideToUtf8(name);
#endif
    }

    static std::wstring ProgramForm(const std::filesystem::path& path) {
#ifdef _WIN32
        return path.wstring();
#else
        return common::Utf8ToWide(path.string());  // wchar_t is UTF-32 here; the program's text is UTF-16
#endif
    }

    std::filesystem::path native_;
};
