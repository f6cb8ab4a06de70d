#include "common/net/FileDownload.h"

#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <memory>
#include <mutex>
#include <vector>

#include "common/io/FileStream.h"
#include "common/log/Log.h"
#include "common/net/HttpGet.h"
#include "common/net/WebAddress.h"

namespace common {

namespace {

constexpr wchar_t kAgent[] = L"Glyphard";
constexpr DWORD kReadPiece = 64 * 1024;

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

// The failures of WinINet under the names downloads have always reported.
HRESULT DownloadResult(DWORD error) {
    switch (error) {
    case ERROR_INTERNET_INVALID_URL:
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
        return INET_E_INVALID_URL;
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
        return INET_E_RESOURCE_NOT_FOUND;
    case ERROR_INTERNET_CANNOT_CONNECT:
        return INET_E_CANNOT_CONNECT;
    case ERROR_INTERNET_TIMEOUT:
        return INET_E_CONNECTION_TIMEOUT;
    default:
        return error != 0 ? HRESULT_FROM_WIN32(error) : INET_E_DOWNLOAD_FAILURE;
    }
}

ULONG ProgressCount(std::uint64_t bytes) { return static_cast<ULONG>(std::min<std::uint64_t>(bytes, ULONG_MAX)); }

// Shared by the caller and the transfer's thread. The thread writes the counts as bytes arrive;
// `ended` and `abandoned` decide, under the lock, which of the two has the last word.
struct Transfer {
    Transfer(std::wstring url, std::wstring path, std::uint64_t sizeCap)
        : url(std::move(url)), path(std::move(path)), sizeCap(sizeCap),
          changed(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

    // False when the transfer has ended already: its result stands.
    bool Abandon() {
        std::lock_guard<std::mutex> guard(lock);
        if (ended) return false;
        abandoned = true;
        abandonedSoon.store(true);
        return true;
    }
    bool Ended() {
        std::lock_guard<std::mutex> guard(lock);
        return ended;
    }

    const std::wstring url;
    const std::wstring path;
    const std::uint64_t sizeCap;
    const KernelHandle changed;  // bytes arrived or the transfer ended
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> abandonedSoon{false};  // read between pieces without the lock

    std::mutex lock;
    bool ended = false;
    bool abandoned = false;
    HRESULT result = INET_E_DOWNLOAD_FAILURE;
    bool tooLarge = false;
};

// The answer into the file; the result is S_OK only when the file is whole at its place. The
// file is made with the first bytes, so that a service that never answers leaves nothing behind.
HRESULT Receive(Transfer& transfer, bool& tooLarge) {
    HttpGet get;
    if (!get.Send(transfer.url, kDownloadStallMs, kAgent)) return DownloadResult(::GetLastError());
    const DWORD status = get.Status();
    if (status >= 400) return status == 404 ? INET_E_RESOURCE_NOT_FOUND : INET_E_DOWNLOAD_FAILURE;
    std::uint64_t announced = 0;
    if (get.ContentLength(announced)) {
        transfer.total.store(announced);
        if (transfer.sizeCap != 0 && announced > transfer.sizeCap) {
            tooLarge = true;
            return E_ABORT;
        }
    }
    AtomicFileWriter writer;
    bool opened = false;
    std::vector<char> piece(kReadPiece);
    for (;;) {
        DWORD read = 0;
        if (!get.Read(piece.data(), kReadPiece, read)) return DownloadResult(::GetLastError());
        if (transfer.abandonedSoon.load()) return E_ABORT;
        if (read == 0) break;
        const std::uint64_t received = transfer.received.load() + read;
        if (transfer.sizeCap != 0 && received > transfer.sizeCap) {
            tooLarge = true;
            return E_ABORT;
        }
        if (!opened && !(opened = writer.Open(transfer.path))) return HRESULT_FROM_WIN32(::GetLastError());
        if (!writer.Write(piece.data(), read)) return HRESULT_FROM_WIN32(::GetLastError());
        transfer.received.store(received);
        ::SetEvent(transfer.changed.get());
    }
    if (!opened && !writer.Open(transfer.path)) return HRESULT_FROM_WIN32(::GetLastError());  // an empty file
    std::lock_guard<std::mutex> guard(transfer.lock);
    if (transfer.abandoned) return E_ABORT;  // the writer removes what it wrote
    return writer.Commit() ? S_OK : HRESULT_FROM_WIN32(::GetLastError());
}

DWORD WINAPI TransferThread(void* parameter) {
    std::shared_ptr<Transfer> transfer = std::move(*static_cast<std::shared_ptr<Transfer>*>(parameter));
    delete static_cast<std::shared_ptr<Transfer>*>(parameter);
    bool tooLarge = false;
    const HRESULT result = Receive(*transfer, tooLarge);
    {
        std::lock_guard<std::mutex> guard(transfer->lock);
        transfer->ended = true;
        transfer->result = result;
        transfer->tooLarge = tooLarge;
    }
    ::SetEvent(transfer->changed.get());
    return 0;
}

bool StartTransfer(const std::shared_ptr<Transfer>& transfer) {
    if (!transfer->changed) return false;
    auto* parameter = new std::shared_ptr<Transfer>(transfer);
    KernelHandle thread(::CreateThread(nullptr, 0, &TransferThread, parameter, 0, nullptr));
    if (!thread) delete parameter;
    return static_cast<bool>(thread);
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
    if (!IsWebAddress(url)) {  // WinINet would read ftp and the cache as well
        WriteLog(L"%ls : not an http or https address", shown.c_str());
        return false;
    }
    DeleteUrlCacheEntryW(url.c_str());
    auto transfer = std::make_shared<Transfer>(url, path, options.sizeCap);
    if (!StartTransfer(transfer)) {
        WriteLog(L"%ls : %ls", shown.c_str(), DownloadErrorDescription(E_OUTOFMEMORY, shown, path).c_str());
        return false;
    }
    const ULONGLONG start = ::GetTickCount64();
    const auto limit = static_cast<ULONGLONG>(std::max<long long>(0, options.timeLimit.count()));
    HRESULT result = S_OK;
    bool tooLarge = false;
    for (;;) {
        ::WaitForSingleObject(transfer->changed.get(), kDownloadStepMs);
        const bool ended = transfer->Ended();
        const bool go = callback == nullptr ||
                        callback->OnProgress(ProgressCount(transfer->received.load()),
                                             ProgressCount(transfer->total.load()), 0, nullptr) == S_OK;
        HRESULT stop = S_OK;
        if (!ended && !go) stop = E_ABORT;
        if (!ended && go && limit != 0 && ::GetTickCount64() - start >= limit) stop = INET_E_CONNECTION_TIMEOUT;
        if (ended || (stop != S_OK && !transfer->Abandon())) {
            std::lock_guard<std::mutex> guard(transfer->lock);
            result = transfer->result;
            tooLarge = transfer->tooLarge;
            break;
        }
        if (stop != S_OK) {
            result = stop;
            break;
        }
    }
    if (options.keepOutOfCache) DeleteUrlCacheEntryW(url.c_str());
    if (result != S_OK) DeleteFileW(path.c_str());
    if (tooLarge) {
        WriteLog(L"%ls : larger than %llu bytes", shown.c_str(), static_cast<unsigned long long>(options.sizeCap));
        return false;
    }
    if (result == S_OK) return true;
    WriteLog(L"%ls : %ls", shown.c_str(), DownloadErrorDescription(result, shown, path).c_str());
    return false;
}

}  // namespace common
