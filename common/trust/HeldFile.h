#pragma once
// A downloaded file held open from its check until it is moved into place: others may read it,
// nobody may write, rename or delete it meanwhile, so the file that is moved (or started) is the
// very file that was checked.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/trust/FileVersion.h"
#include "common/trust/PublisherPins.h"
#include "common/win32/UniqueHandle.h"

namespace common::trust {

struct TrustVerdict {
    bool trusted = false;
    std::wstring reason;  // why not, for the log
};

class HeldFile {
public:
    explicit HeldFile(const std::wstring& path);

    bool IsOpen() const { return static_cast<bool>(file_); }
    HANDLE Handle() const { return file_.get(); }

    // Trusted when the file is no code (ExecutableRule.h) under `name`, the name it is installed
    // or started under; or when it is a PE file with a valid Authenticode signature whose signer
    // certificate is pinned.
    TrustVerdict Check(std::wstring_view name, const PublisherPins& pins);

    // The held file's size, and the version its version resource declares.
    std::optional<std::uint64_t> Size() const;
    std::optional<FileVersion> Version() const;

    // Replaces `target` with this file in one step (a rename on the same volume), so a reader of
    // `target` sees the old file or the new one, never part of it. False leaves both as they were.
    bool MoveOver(const std::wstring& target);

private:
    std::wstring path_;
    FileHandle file_;
};

}  // namespace common::trust
