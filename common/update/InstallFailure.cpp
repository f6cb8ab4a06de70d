#include "common/update/InstallFailure.h"

namespace common::update {
namespace {

std::wstring Mebibytes(std::uint64_t bytes) { return std::to_wstring((bytes + (1ull << 20) - 1) >> 20); }

}  // namespace

namespace reason {

std::wstring NameRefused() { return L"허용되지 않는 파일 이름입니다"; }
std::wstring ListedTwice() { return L"목록에 두 번 있는 파일입니다"; }
std::wstring NoSize() { return L"목록에 파일 크기가 없습니다"; }
std::wstring LargerThanLimit(std::uint64_t limitBytes) {
    return L"업데이트 파일 한도(" + Mebibytes(limitBytes) + L" MB)보다 큰 파일입니다";
}
std::wstring NotEnoughSpace(std::uint64_t neededBytes) {
    return L"디스크 공간이 부족합니다 (" + Mebibytes(neededBytes) + L" MB 필요)";
}
std::wstring OutsideTheProgramFolder() { return L"프로그램 폴더 밖이거나 사용자 문서인 경로입니다"; }
std::wstring FolderMissing() { return L"설치할 폴더가 없습니다"; }
std::wstring DownloadFailed() { return L"파일을 내려받지 못했습니다"; }
std::wstring SizeDiffers(std::uint64_t receivedBytes, std::uint64_t listedBytes) {
    return L"받은 파일의 크기가 목록과 다릅니다 (" + std::to_wstring(receivedBytes) + L" / " +
           std::to_wstring(listedBytes) + L" 바이트)";
}
std::wstring LargerThanListed(std::uint64_t listedBytes) {
    return L"받은 파일이 목록의 크기(" + std::to_wstring(listedBytes) + L" 바이트)보다 큽니다";
}
std::wstring SignatureRefused() { return L"서명을 확인할 수 없습니다"; }
std::wstring OlderThanInstalled(std::wstring_view offered, std::wstring_view installed) {
    return L"설치된 파일보다 낮은 버전입니다 (" + std::wstring(offered) + L" < " + std::wstring(installed) + L")";
}
std::wstring CannotReplace(std::uint32_t error) {
    constexpr std::uint32_t kAccessDenied = 5, kSharingViolation = 32, kLockViolation = 33;
    if (error == kAccessDenied || error == kSharingViolation || error == kLockViolation) {
        return L"파일이 사용 중이라 바꿀 수 없습니다";
    }
    return L"파일을 바꿀 수 없습니다 (오류 " + std::to_wstring(error) + L")";
}
std::wstring ManifestNotRecorded() { return L"설치한 버전을 기록하지 못했습니다"; }
std::wstring JournalNotWritten() { return L"설치 기록을 쓸 수 없습니다"; }
std::wstring MainProgramStillRuns() { return L"Glyphard가 끝나지 않아 파일을 바꾸지 않았습니다"; }

}  // namespace reason

std::wstring FailureMessage(const InstallFailure& failure, bool recorded, bool restored) {
    std::wstring text = restored ? L"업데이트를 설치하지 못했습니다. 설치된 파일은 바뀌지 않았습니다.\n\n"
                                 : L"업데이트를 설치하지 못했습니다. 바꾼 파일을 모두 되돌리지 못해 다음 업데이트 때 "
                                   L"되돌립니다.\n\n";
    if (!failure.fileName.empty()) text += L"파일: " + failure.fileName + L"\n";
    text += L"이유: " + failure.reason;
    if (recorded) text += L"\n\n이 업데이트는 시작할 때 다시 묻지 않습니다. 프로그램 정보 창에서 다시 업데이트할 수 있습니다.";
    return text;
}

}  // namespace common::update
