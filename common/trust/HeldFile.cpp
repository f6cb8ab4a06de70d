#include "common/trust/HeldFile.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "common/trust/ExecutableRule.h"
#include "common/trust/FileVersionOfHandle.h"
#include "common/trust/SignerThumbprint.h"

namespace common::trust {
namespace {

constexpr DWORD kHeadBytes = 4096;

std::string ReadHead(HANDLE file) {
    std::string head(kHeadBytes, '\0');
    OVERLAPPED at{};  // from the start, whatever the file position
    DWORD read = 0;
    if (!::ReadFile(file, head.data(), kHeadBytes, &read, &at)) read = 0;
    head.resize(read);
    return head;
}

// The cast lets a negative status print as its eight hexadecimal digits, such as 0x800b0100.
std::wstring StatusText(LONG status) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08lx", static_cast<unsigned long>(status));
    return text;
}

}  // namespace

// DELETE access is what the later rename by handle needs; sharing for reading alone is what keeps
// writers and renamers out while the handle is open.
HeldFile::HeldFile(const std::wstring& path)
    : path_(path),
      file_(::CreateFileW(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {}

TrustVerdict HeldFile::Check(std::wstring_view name, const PublisherPins& pins) {
    if (!file_) return {false, L"the file cannot be opened"};
    const std::string head = ReadHead(file_.get());
    if (!NeedsSignature(name, head)) return {true, {}};
    if (!IsPortableExecutable(head)) return {false, L"a program's name or start, but no PE file"};
    Thumbprint signer{};
    const LONG status = VerifyAuthenticode(file_.get(), path_, signer);
    if (status != ERROR_SUCCESS) return {false, L"no valid signature (" + StatusText(status) + L")"};
    // The signer is meaningful only after a successful status, so this test has to follow the one
    // above.
    if (!pins.Contains(signer)) return {false, L"signed by a publisher that is not pinned (" + ThumbprintHex(signer) + L")"};
    return {true, {}};
}

std::optional<std::uint64_t> HeldFile::Size() const {
    LARGE_INTEGER size{};
    if (!file_ || !::GetFileSizeEx(file_.get(), &size)) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<FileVersion> HeldFile::Version() const {
    if (!file_) return std::nullopt;
    return FileVersionOfHandle(file_.get());
}

bool HeldFile::MoveOver(const std::wstring& target) {
    if (!file_) return false;
    const std::size_t nameBytes = target.size() * sizeof(wchar_t);
    // The structure ends in a variable-length name, so the buffer adds the name's bytes and one
    // more unit. Zero filling supplies the terminator that the copy below leaves out.
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes + sizeof(wchar_t), 0);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(rename->FileName, target.c_str(), nameBytes);
    if (!::SetFileInformationByHandle(file_.get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size()))) {
        return false;
    }
    // A later check passes this path along with the handle, so it must follow the file to its new
    // place.
    path_ = target;
    return true;
}

}  // namespace common::trust
