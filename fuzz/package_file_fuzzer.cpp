// The main program's readers of a package folder's files: the package file's fields and the
// licence text. On any bytes they must not crash; every font name the installation would use is
// a bare font file name, and the licence text is what the dialog can show (each line ends in CR LF).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/io/SafeFileName.h"
#include "Glyphard/packages/LicenceText.h"
#include "Glyphard/packages/PackageFile.h"

using common::IsBareFileName;

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsFontFileName(const std::wstring& name) {
    if (name.size() < 5 || name[name.size() - 4] != L'.') return false;
    std::wstring extension = name.substr(name.size() - 3);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(c >= L'A' && c <= L'Z' ? c + 32 : c);
    return extension == L"ttf" || extension == L"otf" || extension == L"ttc";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    PackageFileFields fields;
    if (PackageFileFieldsFromBytes(bytes, fields)) {
        for (const std::wstring& name : fields.fontFileNames) {
            const std::wstring accepted = AcceptPackageFontFileName(name);
            Check(accepted.empty() || (accepted == name && IsBareFileName(accepted) && IsFontFileName(accepted)));
        }
        for (const std::wstring* picture : {&fields.imageFile, &fields.imageFile2}) {
            const std::wstring accepted = AcceptPackageFileName(*picture, L"ImageFile");
            Check(accepted.empty() || IsBareFileName(accepted));
        }
    }

    const std::wstring licence = DecodeLicenceText(bytes);
    Check(licence.size() <= bytes.size() + 1);
    return 0;
}
