#include "ServiceFontFetcher.h"

#include <windows.h>

#include "ConnectionState.h"
#include "net/FileDownload.h"
#include "text/UrlText.h"

using common::FileDownloadFromURL;
using common::UrlForFile;

namespace glyphard::online {

bool ServiceFontFetcher::IsOnline() { return online::IsOnline(); }

// Through a sibling file: a broken download must not stay where the next search would take it
// for the stored font.
bool ServiceFontFetcher::Fetch(const std::wstring& fileName, const std::wstring& target) {
    const std::wstring partial = target + L".part";
    if (!FileDownloadFromURL(UrlForFile(m_fontFileUrl, fileName), partial, nullptr)) {
        DeleteFileW(partial.c_str());
        return false;
    }
    if (MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return true;
    DeleteFileW(partial.c_str());
    return false;
}

}  // namespace glyphard::online
