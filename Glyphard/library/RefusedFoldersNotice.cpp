#include "Glyphard/library/RefusedFoldersNotice.h"

using common::FolderLook;

namespace glyphard::library {

namespace {

const wchar_t* Reason(FolderLook look) {
    switch (look) {
    case FolderLook::kLink: return L"다른 곳을 가리키는 링크입니다.";
    case FolderLook::kForeignOwner: return L"관리자가 아닌 사용자가 소유한 폴더입니다.";
    case FolderLook::kNotFolder: return L"폴더가 아닌 파일입니다.";
    default: return L"폴더의 정보를 읽을 수 없습니다.";
    }
}

}  // namespace

std::wstring RefusedFoldersNotice(const std::vector<RefusedFolder>& refused) {
    if (refused.empty()) return {};
    std::wstring text = L"다른 사용자가 바꿀 수 있는 라이브러리 폴더가 있어 그 안에는 아무것도 쓰지 않았습니다.\r\n";
    for (const RefusedFolder& folder : refused) {
        text += L"\r\n" + folder.path + L"\r\n" + Reason(folder.look) + L"\r\n";
        if (folder.movedTo.empty()) {
            text += L"그대로 두었습니다. 관리자가 이 폴더를 정리한 뒤 Glyphard를 다시 시작하세요.\r\n";
        } else {
            text += L"'" + folder.movedTo + L"'(으)로 옮기고 새 폴더를 만들었습니다.\r\n";
        }
    }
    return text;
}

}  // namespace glyphard::library
