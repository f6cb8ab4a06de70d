#pragma once
// The companion lettering program "Scriblet": its folder below the program folder, its files,
// and what each entry of its manifest becomes. The manifest is outside input: an entry's
// FILENAME names the file on the service and, without its last extension (".new"), the file in
// the companion's folder, so it must be a bare, non-empty name.

#include <string>
#include <string_view>
#include <vector>

namespace common {
class XmlNode;
}

namespace glyphard {

inline constexpr wchar_t kCompanionParentFolder[] = L"ext";
inline constexpr wchar_t kCompanionName[] = L"Scriblet";
inline constexpr wchar_t kCompanionProgram[] = L"Scriblet.exe";
inline constexpr wchar_t kCompanionManifest[] = L"update.dat";
inline constexpr wchar_t kCompanionFontList[] = L"Scribpad.xml";
inline constexpr wchar_t kCompanionUpdatePath[] = L"scribpad_update";

struct CompanionFile {
    std::wstring fileName;   // FILENAME as the manifest gives it
    std::wstring localName;  // the name in the companion's folder
    std::wstring url;
    bool font = false;       // "ttf" or "otf": may be registered from an earlier start
};

struct CompanionPlan {
    bool hasFileList = false;
    std::wstring fileCount;  // FILECOUNT, for the progress title
    std::vector<CompanionFile> files;
    std::vector<std::wstring> refused;  // FILENAMEs that name no file of the folder
};

// "%s/%s" of the service address (its trailing slashes dropped) and "scribpad_update".
std::wstring CompanionUpdateAddress(std::wstring_view glyphardUrl);

// Every entry of FILELIST in order: its address "%s/%s_%s/%s" of the update address,
// UPDATEDATE, VERSION and FILENAME (the last three as encoded URL segments) and its local name.
CompanionPlan PlanCompanionFiles(const common::XmlNode& manifest, std::wstring_view updateAddress);

}  // namespace glyphard
