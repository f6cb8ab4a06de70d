// Fields of a package file ("Package.pck").
#include <string>

#include "GlyphardDll/GlyphardDll.h"
#include "GlyphardDll/exports/ExportSupport.h"
#include "GlyphardDll/packages/PackageDocument.h"

namespace {

// Shared body of the exports that fill a buffer; they differ only in the element name they pass.
// On a result of 0 caused by a null argument or a failed read, the buffer is not written, so
// callers must test the result before using the text.
unsigned char ReadField(const wchar_t* packagePath, std::wstring_view element, wchar_t* out) {
    return Guarded<unsigned char>(0, [&]() -> unsigned char {
        if (packagePath == nullptr || out == nullptr) return 0;
        std::wstring value;
        const auto lock = LockDocuments();
        if (!ReadPackageFileField(packagePath, element, value)) return 0;
        CopyToOutBuffer(value, out);
        return 1;
    });
}

// GetUnInstallURL's answer belongs to the library until its next call; changed under the
// documents' lock.
std::wstring uninstallUrl;

}  // namespace

extern "C" unsigned char __cdecl GetPackageCode(const wchar_t* packagePath, wchar_t* out) {
    return ReadField(packagePath, L"PackageCode", out);
}

extern "C" unsigned char __cdecl GetPackageName(const wchar_t* packagePath, wchar_t* out) {
    return ReadField(packagePath, L"PackageName", out);
}

extern "C" unsigned char __cdecl GetPackageImage1(const wchar_t* packagePath, wchar_t* out) {
    return ReadField(packagePath, L"ImageFile", out);
}

extern "C" unsigned char __cdecl GetPackageImage2(const wchar_t* packagePath, wchar_t* out) {
    return ReadField(packagePath, L"ImageFile2", out);
}

extern "C" unsigned char __cdecl GetInstallURL(const wchar_t* packagePath, wchar_t* out) {
    return ReadField(packagePath, L"InstallURL", out);
}

// Never returns null: an exception yields a static empty string, and a null path yields an empty
// stored answer.
extern "C" const wchar_t* __cdecl GetUnInstallURL(const wchar_t* packagePath) {
    return Guarded<const wchar_t*>(L"", [&] {
        std::wstring value;
        const auto lock = LockDocuments();
        if (packagePath != nullptr) ReadPackageFileField(packagePath, L"UNInstallURL", value);
        // The swap hands the previous text to the local, which frees it on return, so pointers
        // from earlier calls die here, even when this call was made with a null path. A caller
        // that needs the text longer must copy it, and threads sharing this export need their own
        // agreement, because the lock ends before the caller reads.
        uninstallUrl.swap(value);
        return uninstallUrl.c_str();
    });
}
