#include "Glyphard/process/LogFile.h"

#include <windows.h>

#include <mutex>
#include <string_view>

#include "Glyphard/process/LogLine.h"
#include "common/log/Log.h"
#include "winkit/Handles.h"

using common::SetLogSink;
using common::WriteLog;

namespace glyphard {
namespace {

// One lock for the whole process: lines of several threads never interleave, and each line's
// time stamp is taken in the order the lines reach the file.
std::mutex g_lock;
std::wstring g_path;
bool g_enabled = false;

void AppendToLogFile(std::wstring_view message) {
    std::lock_guard<std::mutex> guard(g_lock);
    if (!g_enabled || g_path.empty()) return;

    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const LogTime time{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    const std::string bytes = EncodeLogLine(time, message);

    // A file that cannot be opened or written loses the line; the caller carries on.
    winkit::FileHandle file(::CreateFileW(g_path.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace

void StartLogFile(const std::wstring& path, bool enabled) {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_path = path;
        g_enabled = enabled;
        // Each run's log holds only that run's lines; when deleting fails they follow the old ones.
        if (!path.empty()) ::DeleteFileW(path.c_str());
    }
    SetLogSink(&AppendToLogFile);
    WriteLog(L"%ls", L"GH 실행 ------------------------------------------------");
}

}  // namespace glyphard
