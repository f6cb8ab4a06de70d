#include "Glyphard/packages/PackageRemover.h"

#include <shlobj.h>

#include <algorithm>

#include "common/settings/AppFileNames.h"
#include "Glyphard/packages/MakerTypefaces.h"
#include "Glyphard/packages/PackageRemovalPlan.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/activation/FontRegistry.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "common/log/Log.h"
#include "winkit/MessagePump.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CPackage;
using glyphard::library::LibraryActionQueue;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeFontKey;
using glyphard::library::_FontInfo;

using glyphard::activation::DeleteFontsKeyValue;
using glyphard::activation::FontRegistrationEngine;
using glyphard::activation::SharedFolderCopies;

using common::FileExists;
using common::JoinPath;
using common::WriteLog;
using common::XML_Save;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;
using common::XmlNodePtr;
using common::kAppName;

namespace glyphard {
namespace {

// An empty result on failure makes RemoveMakerTypefaces skip the files, while the Fonts key values
// are still deleted.
std::wstring FontsFolderOfSystem() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_FONTS, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return folder;
}

// The result is dropped: a copy that cannot be deleted neither stops the removal nor is logged.
void DeleteIfPresent(const std::wstring& path) {
    if (FileExists(path)) ::DeleteFileW(path.c_str());
}

// A package element taken out of its list, so that the document can be saved without it; put
// back in its place when the removal cannot go on.
class TakenPackage {
public:
    explicit TakenPackage(XmlNode& package) : list_(*package.parent) {
        const auto slot = std::find_if(list_.children.begin(), list_.children.end(),
                                       [&package](const XmlNodePtr& child) { return child.get() == &package; });
        position_ = slot - list_.children.begin();
        node_ = std::move(*slot);
        list_.children.erase(slot);
    }
    XmlNode& Node() const { return *node_; }
    void PutBack() { list_.children.insert(list_.children.begin() + position_, std::move(node_)); }

private:
    XmlNode& list_;
    std::ptrdiff_t position_ = 0;
    XmlNodePtr node_;
};

}  // namespace

PackageRemover::PackageRemover(HWND mainWindow, PackageListView& list, winkit::ProgressBar& progress,
                               CPackage& package, FontRegistrationEngine& engine, Views views)
    : mainWindow_(mainWindow), list_(list), progress_(progress), package_(package), engine_(engine),
      views_(std::move(views)), systemFontsFolder_(FontsFolderOfSystem()) {}

void PackageRemover::RemoveSelectedPackage() {
    const int row = list_.FirstSelectedRow();
    if (row < 0) {
        ::MessageBoxW(mainWindow_, L"패키지를 선택하세요.", kAppName, MB_OK | MB_ICONINFORMATION);
        return;
    }
    QueueRemoval(row);
}

LRESULT PackageRemover::OnRemoveMessage() {
    const int row = list_.FirstSelectedRow();
    if (row < 0) {
        ::MessageBoxW(mainWindow_, L"패키지 삭제를 위해서 먼저 패키지 제품을 선택하세요", L"알림",
                      MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    // A queue that refuses the removal also gives -1, just like a missing selection.
    return QueueRemoval(row) ? 0 : -1;
}

// The row is named by its code: the list may be filled again before the removal's turn comes.
bool PackageRemover::QueueRemoval(int row) {
    if (!views_.runAction) return false;
    const std::wstring code = list_.RowCode(row);
    const std::wstring displayName = list_.RowName(row);
    // The texts are captured by value because the body can run after this method has returned.
    return views_.runAction([this, code, displayName](LibraryActionQueue::Run& run) {
        RemovePackage(code, displayName, run);
    });
}

bool PackageRemover::RemovePackage(const std::wstring& code, const std::wstring& displayName,
                                   const LibraryActionQueue::Run& run) {
    if (removing_ || run.StopRequested()) return false;
    if (list_.RowOfCode(code) < 0) return false;  // removed or gone meanwhile
    // A row of the account's catalogue (a single font, or a package whose code no installed
    // package has) is not installed here: nothing to remove, and the user is told so.
    if (code.empty() || FindInstalledPackage(package_.m_packageRoot, code) == nullptr) {
        ::MessageBoxW(mainWindow_, L"선택하신 제품은 로그아웃을 하실 경우 컴퓨터에서 자동으로 제거됩니다.", L"알림",
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const std::wstring question = L"'" + displayName + L"' 패키지를 현재 PC에서 제거하시겠습니까?\r\n";
    if (::MessageBoxW(mainWindow_, question.c_str(), L"확인", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    if (run.StopRequested()) return false;

    // Found again: the question's own message loop may have let the document change.
    XmlNode* installed = FindInstalledPackage(package_.m_packageRoot, code);
    if (installed == nullptr) return false;
    // The document without the package is saved before anything else changes: when it cannot
    // be, the package stays installed with all its fonts, as the document on disk still says.
    TakenPackage removed(*installed);
    if (!package_.m_packagePath.empty() && !XML_Save(package_.m_packagePath, package_.m_packageRoot)) {
        removed.PutBack();
        WriteLog(L"[CPackage::RemovePackage] %ls : package document not saved, nothing removed", code.c_str());
        ::MessageBoxW(mainWindow_, L"패키지 정보를 저장할 수 없어 패키지를 제거하지 못했습니다.", kAppName,
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    removing_ = true;
    // The views point at the records that leave the library: they are emptied first.
    if (views_.clearViews) views_.clearViews();
    list_.DeleteAll();
    RemoveFontsOf(XmlGetChildValue(&removed.Node(), L"PackageName"), code, removed.Node());
    if (code == kMakerTypefacePackageCode) RemoveMakerTypefaces();

    engine_.FontTable().BroadcastChange();
    if (!run.StopRequested()) ::MessageBoxW(mainWindow_, L"제거완료되었습니다.", kAppName, MB_OK | MB_ICONINFORMATION);
    if (views_.rebuildViews) views_.rebuildViews();
    removing_ = false;
    return true;
}

void PackageRemover::RemoveFontsOf(const std::wstring& packageName, const std::wstring& packageCode, XmlNode& package) {
    const std::vector<InstalledPackageFont> fonts = FontsOfInstalledPackage(package);
    ::ShowWindow(progress_.Window(), SW_SHOW);
    progress_.SetRange(0, fonts.empty() ? 0 : static_cast<int>(fonts.size()) - 1);
    progress_.SetPos(0);
    const LibraryFolders& folders = package_.Folders();
    for (std::size_t index = 0; index < fonts.size(); ++index) {
        const InstalledPackageFont& font = fonts[index];
        const _FontInfo& record = font.record;
        if (engine_.IsDuplicateFontInfo(record.PACKAGENAME, record.FILENAME)) {
            WriteLog(L"[CPackage::IsDuplicateFontInfo] : %ls", font.fontName.c_str());
            // The font stays for the other package, but this package's record goes: left in the
            // library it would keep the file "shared" after the other package is removed too.
            engine_.RemovePackageFont(MakeFontKey(record));
        } else {
            engine_.UnregisterFont(record, false);
            engine_.RemovePackageFont(MakeFontKey(record));
            engine_.FontTable().BroadcastChange();
            FontFileDeletion files;
            if (PlanFontFileDeletion(folders, packageName, record.FILENAME, files)) {
                // Outside the library's folders a file goes only when the library copied it there.
                const bool ourCopy = engine_.IsOwnCopy(files.registeredCopy);
                if (!ourCopy) {
                    WriteLog(L"[CPackage::RemovePackage] %ls : not copied there by Glyphard, left as it is",
                             files.registeredCopy.c_str());
                } else if (FileExists(files.registeredCopy) && !engine_.DeleteOwnCopy(files.registeredCopy)) {
                    WriteLog(L"[CPackage::DeleteFile ERROR_ACCESS_DENIED] : %ls", files.registeredCopy.c_str());
                }
                for (const std::wstring& copy : files.copies) DeleteIfPresent(copy);
                if (ourCopy) DeleteFontsKeyValue(font.fontName, files.registeredCopy);
            } else {
                WriteLog(L"[CPackage::RemovePackage] %ls : FILENAME is not a file name, no file deleted : %ls",
                         packageCode.c_str(), record.FILENAME.c_str());
            }
        }
        progress_.SetPos(static_cast<int>(index));
        winkit::PumpWaitingMessages();
    }
}

// A package's code proves nothing about the system's fonts folder: only a file the library
// itself copied there goes, with the value that holds its path.
void PackageRemover::RemoveMakerTypefaces() {
    if (systemFontsFolder_.empty()) return;
    SharedFolderCopies copies = engine_.SharedCopies();
    for (const MakerTypeface& face : kMakerTypefaces) {
        const std::wstring file = JoinPath(systemFontsFolder_, face.fileName);
        if (!copies.Holds(file)) continue;
        if (!FileExists(file) || ::DeleteFileW(file.c_str())) copies.Forget(file);
        DeleteFontsKeyValue(face.valueName, file);
    }
}

}  // namespace glyphard
