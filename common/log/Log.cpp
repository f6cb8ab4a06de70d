#include "common/log/Log.h"

#include <atomic>
#include <cstdarg>
#include <cwchar>
#include <vector>

namespace common {

namespace {
std::atomic<LogSink> g_sink{nullptr};
constexpr std::size_t kMaxMessage = 4095;
constexpr std::size_t kMaxFormatBuffer = 1u << 20;
}  // namespace

void SetLogSink(LogSink sink) { g_sink.store(sink); }

void WriteLog(const wchar_t* format, ...) {
    LogSink sink = g_sink.load();
    if (sink == nullptr || format == nullptr) return;

    // vswprintf fails outright when the text does not fit (what it leaves behind differs
    // between runtimes), so format into a buffer that fits and cut the message afterwards.
    std::vector<wchar_t> buffer(kMaxMessage + 1);
    int written = -1;
    for (;;) {
        va_list args;
        va_start(args, format);
        written = std::vswprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (written >= 0 || buffer.size() >= kMaxFormatBuffer) break;
        buffer.resize(buffer.size() * 2);
    }
    if (written < 0) return;  // a format the runtime cannot render: the line is lost
    std::size_t length = static_cast<std::size_t>(written);
    if (length > kMaxMessage) length = kMaxMessage;
    sink(std::wstring_view(buffer.data(), length));
}

}  // namespace common
