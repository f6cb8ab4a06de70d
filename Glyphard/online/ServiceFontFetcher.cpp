#include "Glyphard/online/ServiceFontFetcher.h"

#include <windows.h>

#include "Glyphard/process/AppState.h"
#include "Glyphard/online/ConnectionState.h"
#include "common/net/FileDownload.h"
#include "common/net/ProgressCallback.h"
#include "common/text/UrlText.h"

using common::DownloadOptions;
using common::FileDownloadFromURL;
using common::ProgressCallback;
using common::UrlForFile;

namespace glyphard::online {

namespace {

// Ends the download once the pass that fetches is asked to stop.
class CancelCheck final : public ProgressCallback {
public:
    explicit CancelCheck(const std::atomic<bool>* cancel) : m_cancel(cancel) {}

private:
    bool Step(ULONG, ULONG) override { return m_cancel == nullptr || !m_cancel->load(); }

    const std::atomic<bool>* m_cancel;
};

}  // namespace

ServiceFontFetcher::ServiceFontFetcher(std::wstring fontFileUrl)
    : m_fontFileUrl(std::move(fontFileUrl)), m_sizeCap(TheAppState().settings.fontFileCap) {}

bool ServiceFontFetcher::IsOnline() { return online::IsOnline(); }

// Through a sibling file: a broken download must not stay where the next search would take it
// for the stored font.
bool ServiceFontFetcher::Fetch(const std::wstring& fileName, const std::wstring& target,
                               const std::atomic<bool>* cancel) {
    const std::wstring url = UrlForFile(m_fontFileUrl, fileName);
    const std::wstring partial = target + L".part";
    CancelCheck check(cancel);
    DownloadOptions options;
    options.sizeCap = m_sizeCap;
    options.timeLimit = m_timeLimit;
    if (!FileDownloadFromURL(url, partial, &check, options)) {
        DeleteFileW(partial.c_str());
        return false;
    }
    if (MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return true;
    DeleteFileW(partial.c_str());
    return false;
}

}  // namespace glyphard::online
