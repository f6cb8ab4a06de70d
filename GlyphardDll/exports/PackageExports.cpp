// The package document exports: create, add a package, ask for a package, copy its picture.
#include <windows.h>

#include "GlyphardDll/GlyphardDll.h"
#include "GlyphardDll/exports/ExportSupport.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"
#include "GlyphardDll/packages/PackageDocument.h"
#include "GlyphardDll/packages/PackageRecord.h"

using common::FileExists;
using common::IsBareFileName;
using common::JoinPath;

// A null path or a failure inside passes silently, since the export has no result to report it
// with.
extern "C" void __cdecl CreatePackage(const wchar_t* documentPath) {
    Guarded([&] {
        if (documentPath == nullptr) return;
        // The mutex is not recursive: code running under this lock must not call another export
        // that takes it, or the thread would block itself.
        const auto lock = LockDocuments();
        WriteEmptyPackageDocument(documentPath);
    });
}

static_assert(kPackageTextNotKept == ERROR_NO_UNICODE_TRANSLATION);

namespace {

// Why a package was not added, for the caller's GetLastError.
DWORD ErrorOf(PackageAddResult result) {
    switch (result) {
    case PackageAddResult::Added: return ERROR_SUCCESS;
    case PackageAddResult::PackageFileMissing: return ERROR_FILE_NOT_FOUND;
    case PackageAddResult::PackageFileUnreadable: return ERROR_INVALID_DATA;
    case PackageAddResult::DocumentUnreadable: return ERROR_READ_FAULT;
    case PackageAddResult::DocumentNotWritten: return ERROR_WRITE_FAULT;
    case PackageAddResult::TextNotKept: return kPackageTextNotKept;
    }
    return ERROR_GEN_FAILURE;
}

}  // namespace

extern "C" int __cdecl Package_XML_Process(const wchar_t* userId, const wchar_t* documentPath,
                                           const wchar_t* packagePath, int registerAll) {
    DWORD error = ERROR_NOT_ENOUGH_MEMORY;  // what a throw means here
    const int added = Guarded(0, [&]() -> int {
        if (documentPath == nullptr || packagePath == nullptr) {
            error = ERROR_INVALID_PARAMETER;
            return 0;
        }
        const std::wstring document(documentPath);
        const std::wstring package(packagePath);
        if (!FileExists(package)) {
            error = ERROR_FILE_NOT_FOUND;
            return 0;
        }
        if (!FileExists(document)) CreateFolderOf(document);
        const auto lock = LockDocuments();
        const PackageAddResult result =
            AddPackageToDocument(document, package, userId != nullptr ? userId : L"", registerAll != 0);
        error = ErrorOf(result);
        return result == PackageAddResult::Added ? 1 : 0;
    });
    // Last, once the lock is released: nothing after it may change the thread's error.
    ::SetLastError(error);
    return added;
}

extern "C" int __cdecl Package_ImageCopy(const wchar_t* sourcePicture, const wchar_t* packageCode,
                                         const wchar_t* programFolder) {
    return Guarded(0, [&]() -> int {
        if (sourcePicture == nullptr || packageCode == nullptr || programFolder == nullptr) return 0;
        // The code comes from the package file: it names a picture, never another folder.
        const std::wstring pictureName = PackageImageName(packageCode);
        // The test is made on the finished file name, before it is joined to a folder and before
        // anything is created.
        if (!IsBareFileName(pictureName)) return 0;
        // Only this one level is created, so the program folder itself must exist or the copy
        // below fails.
        const std::wstring images = JoinPath(programFolder, L"images");
        ::CreateDirectoryW(images.c_str(), nullptr);
        const std::wstring target = JoinPath(images, pictureName);
        // FALSE lets the copy replace a picture already stored under the same code.
        return ::CopyFileW(sourcePicture, target.c_str(), FALSE) ? 1 : 0;
    });
}

// A result of 0 means not listed, but also a null argument or an exception, so callers cannot tell
// these apart.
extern "C" unsigned char __cdecl FindPackage(const wchar_t* documentPath, const wchar_t* packageCode) {
    return Guarded<unsigned char>(0, [&]() -> unsigned char {
        if (documentPath == nullptr || packageCode == nullptr) return 0;
        const auto lock = LockDocuments();
        return IsPackageListed(documentPath, packageCode) ? 1 : 0;
    });
}
