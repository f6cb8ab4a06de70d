#pragma once
// What the Windows tests of the online client and the registration engine share: the local
// service's address, its sample files, the log lines written, and a recording progress view.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "Glyphard/activation/ProgressView.h"

inline std::wstring EnvironmentValue(const wchar_t* name) {
    wchar_t buffer[2048];
    const DWORD length = GetEnvironmentVariableW(name, buffer, 2048);
    return length == 0 || length >= 2048 ? std::wstring() : std::wstring(buffer, length);
}

// "http://127.0.0.1:PORT", set by with_service.sh.
inline std::wstring ServiceUrl() { return EnvironmentValue(L"GH_SERVICE_URL"); }

// A file of the service's sample data, as Windows sees it (Wine maps "/" to drive Z:).
inline std::wstring ServiceDataFile(const std::wstring& relative) {
    std::wstring path = L"Z:" + EnvironmentValue(L"GH_SERVICE_DATA") + L"/" + relative;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        Lines().clear();
        common::SetLogSink(&Collect);
    }
    ~LogCapture() { common::SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::wstring& text) const {
        return std::any_of(Lines().begin(), Lines().end(),
                           [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
    }
    const std::vector<std::wstring>& All() const { return Lines(); }

private:
    static std::vector<std::wstring>& Lines() {
        static std::vector<std::wstring> lines;
        return lines;
    }
    static void Collect(std::wstring_view message) { Lines().emplace_back(message); }
};

class RecordingProgress : public glyphard::activation::IProgressView {
public:
    void OpenProgress(bool largeForm) override {
        opened = true;
        large = largeForm;
    }
    void SetTitle(const std::wstring& text) override { title = text; }
    void SetItem(const std::wstring& text) override { items.push_back(text); }
    void SetRange(int minimum, int maximum) override {
        rangeMin = minimum;
        rangeMax = std::max(rangeMax, maximum);
    }
    void SetPos(int position) override { positions.push_back(position); }
    void ResetProgress() override { reset = true; }

    bool opened = false, large = false, reset = false;
    std::wstring title;
    std::vector<std::wstring> items;
    int rangeMin = 0, rangeMax = 0;
    std::vector<int> positions;
};
