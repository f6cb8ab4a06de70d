#pragma once
// The fields of a package file ("Package.pck") that installation uses. The file comes with the
// package (from a USB drive, a download, another program): its picture and font names are
// taken only as bare file names inside the package's folders.

#include <string>
#include <string_view>
#include <vector>

struct PackageFileFields {
    std::wstring packageName;
    std::wstring packageCode;
    std::wstring imageFile;   // the package picture, copied into the program's images folder
    std::wstring imageFile2;  // the picture the installation dialog shows
    std::wstring installUrl;
    std::vector<std::wstring> fontFileNames;  // "filename" of every font of "FontList", in order
};

// Reads the package file (stored-document form). False when it cannot be read or parsed.
bool ReadPackageFileFields(const std::wstring& packageFile, PackageFileFields& fields);
// The same from the file's bytes.
bool PackageFileFieldsFromBytes(std::string_view bytes, PackageFileFields& fields);

// The value when it is a bare file name; otherwise logs it as refused (naming the field) and
// returns empty text. Empty values stay empty without a log line.
std::wstring AcceptPackageFileName(const std::wstring& value, const wchar_t* field);
// The same for a font the package lists for unpacking, which must also name a font file
// (".ttf", ".otf" or ".ttc", any letter case): a package brings fonts, never a program or a
// library that would sit in the font folder.
std::wstring AcceptPackageFontFileName(const std::wstring& value);
