#pragma once
// Downloads of one URL into a local file with the URL-moniker service, always from the server
// (the URL's cache entry is removed first), with optional progress reporting. An answer with an
// HTTP error status is a failure, never the file.

#include <windows.h>
#include <urlmon.h>

#include <cstdint>
#include <string>

#include "net/ProgressCallback.h"

namespace common {

struct DownloadOptions {
    // Stands for the URL in the log when given (one that carries a secret, masked).
    std::wstring urlForLog;
    // A download that grows past it is stopped and its file deleted; 0: no cap.
    std::uint64_t sizeCap = 0;
    // The URL carries a secret (a session ID): no cache entry is written for it, and one that
    // appears all the same is removed after the download.
    bool keepOutOfCache = false;
};

// True when the file is complete. A failure logs "URL : description" and may leave a partial file.
bool FileDownloadFromURL(const std::wstring& url, const std::wstring& path, ProgressCallback* callback,
                         const DownloadOptions& options = {});

// "INET_E_..." for the codes the service's failures usually give, otherwise
// "[FileDownloadFromURL]URL, path\nErrorCode : 0x..." filled in.
std::wstring DownloadErrorDescription(HRESULT code, const std::wstring& url, const std::wstring& path);

}  // namespace common
