#include "Glyphard/library/LibraryFolderSetup.h"

#include "common/log/Log.h"

using common::FolderLook;
using common::WriteLog;

namespace glyphard::library {

namespace {

const wchar_t* ReasonText(FolderLook look) {
    switch (look) {
    case FolderLook::kLink: return L"a link";
    case FolderLook::kForeignOwner: return L"owned by another user";
    case FolderLook::kNotFolder: return L"not a folder";
    default: return L"unreadable";
    }
}

std::wstring WithoutSeparator(const std::wstring& folder) {
    return !folder.empty() && folder.back() == L'\\' ? folder.substr(0, folder.size() - 1) : folder;
}

enum class Outcome { kUsable, kMissing, kRefused };

struct FolderPlan {
    bool hidden = true;
    bool create = true;      // made when missing (the fallback store is only checked)
    bool startEmpty = false;  // what an earlier run left there is never taken
};

constexpr FolderPlan kHiddenFolder{};
constexpr FolderPlan kCheckedOnly{true, false, false};
constexpr FolderPlan kDownloadFolder{false, true, true};

class FolderSetupRun {
public:
    FolderSetupRun(ILibraryFolderSystem& system, std::vector<RefusedFolder>& refused)
        : system_(system), refused_(refused) {}

    Outcome Secure(const std::wstring& path, const FolderPlan& plan) {
        bool emptied = false;
        // A few looks at most: something may appear between a look and the creation, and a
        // folder moved aside may be planted again at once.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const FolderLook look = system_.LookAt(path);
            if (look == FolderLook::kMissing) {
                if (!plan.create) return Outcome::kMissing;
                if (system_.CreateFolder(path, plan.hidden)) return Outcome::kUsable;
                continue;
            }
            if (look == FolderLook::kTrusted) {
                if (plan.startEmpty && !emptied && system_.DeleteTree(path)) {
                    emptied = true;
                    continue;
                }
                if (!system_.Protect(path)) WriteLog(L"[CPackage::InitFolders] %ls : rights not set", path.c_str());
                return Outcome::kUsable;
            }
            RefusedFolder refusal{path, look, {}};
            const bool moved = system_.MoveAside(path, refusal.movedTo);
            if (moved) {
                WriteLog(L"[CPackage::InitFolders] %ls : refused library folder (%ls), moved to %ls", path.c_str(),
                         ReasonText(look), refusal.movedTo.c_str());
            } else {
                WriteLog(L"[CPackage::InitFolders] %ls : refused library folder (%ls), not used", path.c_str(),
                         ReasonText(look));
            }
            refused_.push_back(std::move(refusal));
            if (!moved) return Outcome::kRefused;
            if (!plan.create) return Outcome::kMissing;
        }
        return Outcome::kRefused;
    }

    // The catalogue store of earlier versions comes into the catalogue store file by file; its
    // parent goes once nothing is left in the old store.
    void MoveOldCatalogueStore(const LibraryFolders& folders) {
        for (const std::wstring* old : {&folders.oldCatalogueParent, &folders.oldCatalogueStore}) {
            const FolderLook look = system_.LookAt(*old);
            if (look == FolderLook::kMissing) return;
            if (look != FolderLook::kTrusted) {
                // Not ours to move or delete: its contents are someone else's.
                WriteLog(L"[CPackage::InitFolders] %ls : refused old catalogue folder (%ls), left alone", old->c_str(),
                         ReasonText(look));
                refused_.push_back({*old, look, {}});
                return;
            }
        }
        if (system_.MoveFilesInto(folders.oldCatalogueStore, folders.catalogueStore)) {
            system_.DeleteTree(folders.oldCatalogueParent);
        } else {
            WriteLog(L"[CPackage::InitFolders] %ls : not everything moved, kept", folders.oldCatalogueStore.c_str());
        }
    }

private:
    ILibraryFolderSystem& system_;
    std::vector<RefusedFolder>& refused_;
};

void Refuse(std::wstring& path) { path = RefusedFolderPath(path); }

}  // namespace

PreparedFolders InitFolders(ILibraryFolderSystem& system) {
    PreparedFolders prepared;
    LibraryFolders& folders = prepared.folders;
    folders = MakeLibraryFolders(system.CommonAppData());
    FolderSetupRun run(system, prepared.refused);

    if (run.Secure(folders.packageBase, kHiddenFolder) == Outcome::kRefused) {
        // Nothing below a refused folder is looked at: the look would go through it.
        for (std::wstring* below : {&folders.packageBase, &folders.packageStore, &folders.packageFallbackStore,
                                    &folders.downloadFolder}) {
            Refuse(*below);
        }
    } else {
        if (run.Secure(folders.packageStore, kHiddenFolder) == Outcome::kRefused) Refuse(folders.packageStore);
        if (run.Secure(folders.packageFallbackStore, kCheckedOnly) == Outcome::kRefused) {
            Refuse(folders.packageFallbackStore);
        }
        if (run.Secure(WithoutSeparator(folders.downloadFolder), kDownloadFolder) == Outcome::kRefused) {
            Refuse(folders.downloadFolder);
        }
    }

    if (run.Secure(folders.catalogueBase, kHiddenFolder) == Outcome::kRefused) {
        Refuse(folders.catalogueBase);
        Refuse(folders.catalogueStore);
    } else if (run.Secure(folders.catalogueStore, kHiddenFolder) == Outcome::kRefused) {
        Refuse(folders.catalogueStore);
    }
    if (!IsRefusedFolderPath(folders.catalogueStore)) run.MoveOldCatalogueStore(folders);
    return prepared;
}

bool EnsureLibraryFolder(ILibraryFolderSystem& system, const std::wstring& path, bool hidden) {
    if (IsRefusedFolderPath(path)) {
        WriteLog(L"[CPackage::EnsureLibraryFolder] %ls : refused at start", path.c_str());
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const FolderLook look = system.LookAt(path);
        if (look == FolderLook::kMissing) {
            if (system.CreateFolder(path, hidden)) return true;
            continue;
        }
        if (look == FolderLook::kTrusted) {
            system.Protect(path);
            return true;
        }
        WriteLog(L"[CPackage::EnsureLibraryFolder] %ls : refused library folder (%ls)", path.c_str(), ReasonText(look));
        return false;
    }
    WriteLog(L"[CPackage::EnsureLibraryFolder] %ls : not made", path.c_str());
    return false;
}

void CreateMissingLibraryFolders(ILibraryFolderSystem& system) {
    const LibraryFolders folders = MakeLibraryFolders(system.CommonAppData());
    // True when the folder may hold the ones below it.
    auto make = [&system](const std::wstring& path, bool hidden) {
        const FolderLook look = system.LookAt(path);
        if (look == FolderLook::kMissing) return system.CreateFolder(path, hidden);
        return look == FolderLook::kTrusted;
    };
    if (make(folders.packageBase, true)) {
        make(folders.packageStore, true);
        make(WithoutSeparator(folders.downloadFolder), false);
    }
    if (make(folders.catalogueBase, true)) make(folders.catalogueStore, true);
}

}  // namespace glyphard::library
