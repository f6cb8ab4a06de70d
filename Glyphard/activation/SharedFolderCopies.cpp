#include "Glyphard/activation/SharedFolderCopies.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

#include "common/io/FileSystem.h"
#include "common/log/Log.h"

using common::ReadWholeFile;
using common::WriteFileAtomic;
using common::WriteLog;

namespace glyphard::activation {

namespace {

// A record far beyond any number of fonts is not ours to believe.
constexpr std::size_t kLargestRecord = 4u << 20;

// The start-up pass's worker adds while the window's thread may look.
std::mutex& RecordLock() {
    static std::mutex lock;
    return lock;
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
    return !a.empty() && ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::vector<std::wstring> ReadPaths(const std::wstring& recordPath) {
    std::vector<std::wstring> paths;
    std::string bytes;
    if (!ReadWholeFile(recordPath, bytes)) return paths;
    if (bytes.size() > kLargestRecord || bytes.size() % sizeof(wchar_t) != 0) {
        WriteLog(L"[SharedFolderCopies] %ls is not a record; nothing in it counts", recordPath.c_str());
        return paths;
    }
    const std::wstring_view text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(L'\n', at);
        if (end == std::wstring_view::npos) end = text.size();
        if (end > at) paths.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return paths;
}

bool WritePaths(const std::wstring& recordPath, const std::vector<std::wstring>& paths) {
    std::wstring text;
    for (const std::wstring& path : paths) text += path + L'\n';
    return WriteFileAtomic(recordPath, std::string_view(reinterpret_cast<const char*>(text.data()),
                                                        text.size() * sizeof(wchar_t)));
}

bool Contains(const std::vector<std::wstring>& paths, const std::wstring& path) {
    return std::any_of(paths.begin(), paths.end(), [&](const std::wstring& held) { return SamePath(held, path); });
}

}  // namespace

bool SharedFolderCopies::Holds(const std::wstring& path) const {
    std::lock_guard<std::mutex> guard(RecordLock());
    return Contains(ReadPaths(recordPath_), path);
}

bool SharedFolderCopies::Add(const std::wstring& path) {
    // A line break would split the path into two entries.
    if (path.empty() || path.find(L'\n') != std::wstring::npos) return false;
    std::lock_guard<std::mutex> guard(RecordLock());
    std::vector<std::wstring> paths = ReadPaths(recordPath_);
    if (Contains(paths, path)) return true;
    paths.push_back(path);
    if (WritePaths(recordPath_, paths)) return true;
    WriteLog(L"[SharedFolderCopies] %ls could not be recorded", path.c_str());
    return false;
}

void SharedFolderCopies::Forget(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(RecordLock());
    std::vector<std::wstring> paths = ReadPaths(recordPath_);
    const auto kept = std::remove_if(paths.begin(), paths.end(), [&](const std::wstring& held) { return SamePath(held, path); });
    if (kept == paths.end()) return;
    paths.erase(kept, paths.end());
    WritePaths(recordPath_, paths);
}

}  // namespace glyphard::activation
