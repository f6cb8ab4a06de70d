// glyphard-sample-library PROGRAM-FOLDER FONT-FOLDER
//
// Installs a small library of Debian's free fonts, so that a newcomer's first run shows a
// filled tree and list without an account: four packages written as package files, added to
// the program folder's Package.dat by GlyphardDll's package routine, and their font files put
// into the package store under the names the store uses. A package already listed is left as
// it is (with the user's on/off choices); missing stored files are put back. FONT-FOLDER holds
// the font folders ("nanum", "unfonts-core", "baekmuk", "dejavu"), as Debian installs them.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GlyphardDll.h"
#include "codec/StoredDocument.h"
#include "io/FileSystem.h"
#include "library/CPackage.h"
#include "library/LibraryFolders.h"
#include "library/Win32LibraryFolderSystem.h"
#include "xml/XmlNode.h"

namespace {

struct SampleFont {
    const wchar_t* folder;
    const wchar_t* file;
    const wchar_t* face;  // the family name the font's name table gives
};

struct SamplePackage {
    const wchar_t* name;
    const wchar_t* code;
    bool active;  // installed with every font switched on
    const wchar_t* sampleText;
    std::vector<SampleFont> fonts;
};

const std::vector<SamplePackage>& Packages() {
    static const std::vector<SamplePackage> packages = {
        {L"나눔 글꼴", L"SAMPLE-NANUM", true, L"나눔 글꼴로 쓰는 한글",
         {{L"nanum", L"NanumGothic.ttf", L"NanumGothic"},
          {L"nanum", L"NanumMyeongjo.ttf", L"NanumMyeongjo"},
          {L"nanum", L"NanumBarunGothic.ttf", L"NanumBarunGothic"},
          {L"nanum", L"NanumSquareR.ttf", L"NanumSquare"},
          {L"nanum", L"NanumSquareRoundR.ttf", L"NanumSquareRound"},
          {L"nanum", L"NanumGothicCoding.ttf", L"NanumGothicCoding"}}},
        {L"DejaVu 글꼴", L"SAMPLE-DEJAVU", false, L"The quick brown fox",
         {{L"dejavu", L"DejaVuSans.ttf", L"DejaVu Sans"},
          {L"dejavu", L"DejaVuSerif.ttf", L"DejaVu Serif"},
          {L"dejavu", L"DejaVuSansMono.ttf", L"DejaVu Sans Mono"}}},
        {L"은 글꼴", L"SAMPLE-UNFONTS", false, L"은 글꼴로 쓰는 한글",
         {{L"unfonts-core", L"UnBatang.ttf", L"UnBatang"},
          {L"unfonts-core", L"UnDotum.ttf", L"UnDotum"},
          {L"unfonts-core", L"UnGraphic.ttf", L"UnGraphic"},
          {L"unfonts-core", L"UnPilgi.ttf", L"UnPilgi"},
          {L"unfonts-core", L"UnGungseo.ttf", L"UnGungseo"},
          {L"unfonts-core", L"UnDinaru.ttf", L"UnDinaru"}}},
        {L"백묵 글꼴", L"SAMPLE-BAEKMUK", true, L"백묵 글꼴로 쓰는 한글",
         {{L"baekmuk", L"batang.ttf", L"Baekmuk Batang"},
          {L"baekmuk", L"dotum.ttf", L"Baekmuk Dotum"},
          {L"baekmuk", L"gulim.ttf", L"Baekmuk Gulim"},
          {L"baekmuk", L"hline.ttf", L"Baekmuk Headline"}}},
    };
    return packages;
}

std::wstring FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return L"0";
    return std::to_wstring((static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

XmlNode* Add(XmlNode& parent, const wchar_t* name, const std::wstring& value = std::wstring()) {
    return parent.AppendChild(name, value);
}

// The package file, as a package folder would carry it (the stored-document encoding).
bool WritePackageFile(const SamplePackage& package, const std::wstring& fontFolder, const std::wstring& path) {
    XmlNode root;
    root.name = L"Package";
    Add(root, L"PackageName", package.name);
    Add(root, L"PackageCode", package.code);
    Add(root, L"Company", L"Debian");
    Add(root, L"ImageFile");
    Add(root, L"InstallDate", L"2026-12-15");
    Add(root, L"InstallURL");
    Add(root, L"UNInstallURL");
    Add(root, L"SampleText", package.sampleText);
    XmlNode* list = Add(root, L"FontList");
    for (const SampleFont& font : package.fonts) {
        XmlNode* entry = Add(*list, L"FontFile");
        Add(*entry, L"FILENAME", font.file);
        Add(*entry, L"FONTNAME", font.face);
        Add(*entry, L"Version", L"1.0");
        Add(*entry, L"filesize", FileSize(JoinPath(JoinPath(fontFolder, font.folder), font.file)));
        Add(*entry, L"BuyDate");
        Add(*entry, L"Kind", L"TTF");
        Add(*entry, L"FILEPATH");
    }
    return XML_Save(path, root);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: glyphard-sample-library PROGRAM-FOLDER FONT-FOLDER\n");
        return 2;
    }
    const std::wstring programFolder = argv[1];
    const std::wstring fontFolder = argv[2];
    const std::wstring document = JoinPath(programFolder, L"Package.dat");

    Win32LibraryFolderSystem system;
    CPackage library;
    library.InitFolders(system);
    const LibraryFolders& folders = library.Folders();

    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring work = std::wstring(temp) + L"GlyphardSample";
    CreateDirectoryW(work.c_str(), nullptr);

    int failures = 0;
    if (!FileExists(document)) CreatePackage(document.c_str());
    for (const SamplePackage& package : Packages()) {
        // The font files go where the package installation unpacks them: the package store.
        for (const SampleFont& font : package.fonts) {
            const std::wstring source = JoinPath(JoinPath(fontFolder, font.folder), font.file);
            const std::wstring stored = JoinPath(folders.packageStore, StoredFileAlternativeName(font.file));
            if (FileExists(stored)) continue;
            if (!CopyFileW(source.c_str(), stored.c_str(), TRUE)) {
                std::fwprintf(stderr, L"glyphard-sample-library: %ls not copied (%lu)\n", source.c_str(),
                              GetLastError());
                ++failures;
            }
        }
        if (FindPackage(document.c_str(), package.code) != 0) continue;  // keeps the user's choices
        const std::wstring packageFile = JoinPath(work, std::wstring(package.code) + L".pck");
        if (!WritePackageFile(package, fontFolder, packageFile) ||
            Package_XML_Process(L"", document.c_str(), packageFile.c_str(), package.active ? 1 : 0) == 0) {
            std::fwprintf(stderr, L"glyphard-sample-library: package %ls not added\n", package.code);
            ++failures;
        }
        DeleteFileW(packageFile.c_str());
    }
    RemoveDirectoryW(work.c_str());
    std::wprintf(L"glyphard-sample-library: %zu packages in %ls\n", Packages().size(), document.c_str());
    return failures == 0 ? 0 : 1;
}
