/*
 * Downloads a web address into a file through URLDownloadToFileW and reports success only if the
 * transfer succeeded, stayed within the size cap and brought no HTTP error status.
 * FileDownloadFromURL hands the system a StatusCheckingCallback, which records the status and any
 * excess size during the transfer and passes progress on to the caller's callback. Its findings
 * are read after the blocking call returns, and they decide whether the file is deleted and which
 * error is logged.
 */
#include "FileDownload.h"

#include <wininet.h>

#include <cwchar>

#include "log/Log.h"
#include "net/WebAddress.h"

namespace common {

namespace {

struct NamedError {
    HRESULT code;
    const wchar_t* name;
};

constexpr NamedError kNamedErrors[] = {
    {static_cast<HRESULT>(0x800C0002), L"INET_E_INVALID_URL"},
    {static_cast<HRESULT>(0x800C0003), L"INET_E_NO_SESSION"},
    {static_cast<HRESULT>(0x800C0004), L"INET_E_CANNOT_CONNECT"},
    {static_cast<HRESULT>(0x800C0005), L"INET_E_RESOURCE_NOT_FOUND"},
    {static_cast<HRESULT>(0x800C0006), L"INET_E_OBJECT_NOT_FOUND"},
    {static_cast<HRESULT>(0x800C0007), L"INET_E_DATA_NOT_AVAILABLE"},
    {static_cast<HRESULT>(0x800C0008), L"INET_E_DOWNLOAD_FAILURE"},
    {static_cast<HRESULT>(0x800C0009), L"INET_E_AUTHENTICATION_REQUIRED"},
    {static_cast<HRESULT>(0x800C000B), L"INET_E_CONNECTION_TIMEOUT"},
    {static_cast<HRESULT>(0x800C000C), L"INET_E_INVALID_REQUEST"},
};

// Wraps the caller's callback to learn the HTTP status: the moniker service reports success for
// an error page, which must not end up in the target file as if it were the download.
class StatusCheckingCallback final : public ProgressCallback, public IHttpNegotiate {
public:
    StatusCheckingCallback(ProgressCallback* inner, const DownloadOptions& options)
        : m_inner(inner), m_sizeCap(options.sizeCap), m_keepOutOfCache(options.keepOutOfCache) {}
    DWORD Status() const { return m_status; }
    bool TooLarge() const { return m_tooLarge; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // The moniker service asks for this interface to report HTTP responses; if it were not
        // offered, OnResponse would not be called and the status would stay 0.
        if (object != nullptr && iid == IID_IHttpNegotiate) {
            *object = static_cast<IHttpNegotiate*>(this);
            return S_OK;
        }
        return ProgressCallback::QueryInterface(iid, object);
    }
    // The object lives on the stack of FileDownloadFromURL, so the count is fixed and Release must
    // not delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* flags, BINDINFO* info) override {
        if (flags == nullptr || info == nullptr) return E_INVALIDARG;
        // Adds to the flags already present; without the option they stay as they are.
        if (m_keepOutOfCache) *flags |= BINDF_NOWRITECACHE | BINDF_GETNEWESTVERSION | BINDF_PRAGMA_NO_CACHE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BeginningTransaction(LPCWSTR, LPCWSTR, DWORD, LPWSTR* additional) override {
        if (additional != nullptr) *additional = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnResponse(DWORD status, LPCWSTR, LPCWSTR, LPWSTR* additional) override {
        if (additional != nullptr) *additional = nullptr;
        // A later response overwrites an earlier one, so the last reported status counts.
        m_status = status;
        return S_OK;
    }

protected:
    bool Step(ULONG received, ULONG total) override {
        // Testing total refuses an announced size at once: with a cap of 1000 and a total of 5000,
        // the first step returns false. Testing received covers a server that announces no size or
        // too small a one. A cap of 0 means no limit.
        if (m_sizeCap != 0 && (received > m_sizeCap || total > m_sizeCap)) {
            m_tooLarge = true;
            return false;
        }
        return m_inner == nullptr || m_inner->OnProgress(received, total, 0, nullptr) == S_OK;
    }

private:
    ProgressCallback* m_inner;
    std::uint64_t m_sizeCap;
    bool m_keepOutOfCache;
    DWORD m_status = 0;
    bool m_tooLarge = false;
};

// A missing or unreadable file counts as not larger, so a failed download keeps its own error.
bool LargerThan(const std::wstring& path, std::uint64_t cap) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    // The high half counts units of 4 GiB: high 1 and low 0 make 4,294,967,296 bytes.
    return ((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) > cap;
}

}  // namespace

// A code in the table yields just its name; any other yields the address, the path and the code in
// hex, such as 0x80070005.
std::wstring DownloadErrorDescription(HRESULT code, const std::wstring& url, const std::wstring& path) {
    for (const NamedError& error : kNamedErrors) {
        if (error.code == code) return error.name;
    }
    std::wstring text = L"[FileDownloadFromURL]" + url + L", " + path + L"\nErrorCode : 0x";
    wchar_t hex[16];
    std::swprintf(hex, 16, L"%lx", static_cast<unsigned long>(code));
    return text + hex;
}

bool FileDownloadFromURL(const std::wstring& url, const std::wstring& path, ProgressCallback* callback,
                         const DownloadOptions& options) {
    const std::wstring& shown = options.urlForLog.empty() ? url : options.urlForLog;
    const std::uint64_t sizeCap = options.sizeCap;
    if (!IsWebAddress(url)) {  // the moniker service would copy a local file or share as well
        WriteLog(L"%ls : not an http or https address", shown.c_str());
        return false;
    }
    // Removes a cached copy first, so that an old one is not delivered in place of the current
    // file. A missing entry is normal, hence the ignored result.
    DeleteUrlCacheEntryW(url.c_str());
    StatusCheckingCallback checking(callback, options);
    HRESULT result = URLDownloadToFileW(nullptr, url.c_str(), path.c_str(), 0, &checking);
    if (options.keepOutOfCache) DeleteUrlCacheEntryW(url.c_str());
    // Comes before the result is examined, because a transfer stopped for its size also returns an
    // error and would be logged as that. The file itself is measured too, since the progress
    // counters have only 32 bits.
    if (checking.TooLarge() || (sizeCap != 0 && LargerThan(path, sizeCap))) {
        DeleteFileW(path.c_str());
        WriteLog(L"%ls : larger than %llu bytes", shown.c_str(), static_cast<unsigned long long>(sizeCap));
        return false;
    }
    if (result == S_OK && checking.Status() >= 400) {
        DeleteFileW(path.c_str());  // the error page
        // Turned into codes the table can name: 404 is logged as INET_E_RESOURCE_NOT_FOUND, 503 as
        // INET_E_DOWNLOAD_FAILURE.
        result = checking.Status() == 404 ? INET_E_RESOURCE_NOT_FOUND : INET_E_DOWNLOAD_FAILURE;
    }
    if (result == S_OK) return true;
    // The description gets shown instead of url, because its fallback text repeats the address and
    // would defeat urlForLog.
    WriteLog(L"%ls : %ls", shown.c_str(), DownloadErrorDescription(result, shown, path).c_str());
    return false;
}

}  // namespace common
