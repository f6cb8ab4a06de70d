#pragma once
// Downloads of one URL into a local file, always from the server (never from the URL cache),
// with optional progress reporting. An answer with an HTTP error status is a failure, never the
// file, and the file appears only once it is whole: a failed, capped or stopped download leaves
// no file at `path` (an earlier one there is removed, as a download has always replaced it).
//
// The transfer runs on a thread of its own while the caller waits for it, asking the callback
// at every step and at least every kDownloadStepMs: a stop, or the time limit, ends the call at
// once even while the service sends nothing. A transfer left that way writes nothing more and
// ends by itself within the stall limit.

#include <windows.h>
#include <urlmon.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "common/net/ProgressCallback.h"

namespace common {

// How long the transfer waits for a connection or for its next bytes before it fails.
inline constexpr DWORD kDownloadStallMs = 30000;
// The caller's longest wait between two looks at the callback and the time limit.
inline constexpr DWORD kDownloadStepMs = 100;

struct DownloadOptions {
    // Stands for the URL in the log when given (one that carries a secret, masked).
    std::wstring urlForLog;
    // A download that grows past it is stopped and its file deleted; 0: no cap.
    std::uint64_t sizeCap = 0;
    // The URL carries a secret (a session ID): no cache entry is written for it, and one that
    // appears all the same is removed after the download.
    bool keepOutOfCache = false;
    // The whole download must end within it; zero: only the stall limit applies.
    std::chrono::milliseconds timeLimit{0};
};

// True when the file is complete. A failure logs "URL : description".
bool FileDownloadFromURL(const std::wstring& url, const std::wstring& path, ProgressCallback* callback,
                         const DownloadOptions& options = {});

// "INET_E_..." for the codes the service's failures usually give, otherwise
// "[FileDownloadFromURL]URL, path\nErrorCode : 0x..." filled in.
std::wstring DownloadErrorDescription(HRESULT code, const std::wstring& url, const std::wstring& path);

}  // namespace common
