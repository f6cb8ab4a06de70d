#pragma once
// Why a release did not install, in the words the user is shown: the file it stopped at (its
// FILENAME as the manifest lists it; empty when no single file is to blame) and the reason.
// Every reason text of the updater is made here, so the window and the record say the same.

#include <cstdint>
#include <string>
#include <string_view>

namespace common::update {

struct InstallFailure {
    std::wstring fileName;
    std::wstring reason;
};

namespace reason {

std::wstring NameRefused();
std::wstring ListedTwice();
std::wstring NoSize();
std::wstring LargerThanLimit(std::uint64_t limitBytes);
std::wstring NotEnoughSpace(std::uint64_t neededBytes);
std::wstring OutsideTheProgramFolder();
std::wstring FolderMissing();
std::wstring DownloadFailed();
std::wstring SizeDiffers(std::uint64_t receivedBytes, std::uint64_t listedBytes);
std::wstring LargerThanListed(std::uint64_t listedBytes);
std::wstring SignatureRefused();
std::wstring OlderThanInstalled(std::wstring_view offered, std::wstring_view installed);
// A move refused by the system: the file is in use when `error` says so (a sharing or lock
// violation, or access denied), otherwise the error code.
std::wstring CannotReplace(std::uint32_t error);
std::wstring ManifestNotRecorded();
std::wstring JournalNotWritten();
std::wstring MainProgramStillRuns();

}  // namespace reason

// The message the updater shows before it restarts the program. `recorded`: the release was
// noted as failed, so the next start does not ask about it again. `restored`: every file is as
// it was (otherwise the updater's next start puts the rest back).
std::wstring FailureMessage(const InstallFailure& failure, bool recorded, bool restored = true);

}  // namespace common::update
