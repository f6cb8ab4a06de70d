#pragma once
// Downloads of one URL into a local file with the URL-moniker service, always from the server
// (the URL's cache entry is removed first), with optional progress reporting. An answer with an
// HTTP error status is a failure, never the file.

#include <windows.h>
#include <urlmon.h>

#include <string>

// True when the file is complete. A failure logs "URL : description" and may leave a partial file;
// `urlForLog`, when given, stands for the URL in the log (one that carries a secret, masked).
bool FileDownloadFromURL(const std::wstring& url, const std::wstring& path, IBindStatusCallback* callback,
                         const std::wstring& urlForLog = {});

// "INET_E_..." for the codes the service's failures usually give, otherwise
// "[FileDownloadFromURL]URL, path\nErrorCode : 0x..." filled in.
std::wstring DownloadErrorDescription(HRESULT code, const std::wstring& url, const std::wstring& path);
