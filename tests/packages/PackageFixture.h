/*
 * Writes a complete package folder to disk from a plain description, so a test states just the
 * values it cares about. A test edits a PackageFixture and hands it to WritePackageFolder, which
 * builds the XML tree, the two bitmaps, the archive and the licence, and returns the path of the
 * saved package file. The font list feeds the FontList elements and, unless an archive is given,
 * the archive entries too. Default entry bytes come from FontBytes, so a test can work out the
 * expected content itself. Names are written without any check, which lets a test store one that
 * the reader has to refuse.
 */
#pragma once
// A package folder as a publisher ships it, made by the test: "Package.pck" in the stored form,
// a real "Fonts.zip", the licence text and pictures. Fields can be set to hostile values.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/library/LibraryTestSupport.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "tests/unzip/ZipBuilder.h"
#include "common/xml/XmlNode.h"

namespace package_test {

// fileName becomes the FILENAME element and, by default, the archive entry's name; fontName goes
// into the FONTNAME element alone.
struct FixtureFont {
    std::wstring fileName;
    std::wstring fontName;
};

struct PackageFixture {
    std::wstring name = L"테스트 패키지";
    std::wstring code = L"T100";
    // Changing the image names changes the XML values only: the bitmaps on disk stay "package.bmp"
    // and "install.bmp".
    std::wstring imageFile = L"package.bmp";
    std::wstring imageFile2 = L"install.bmp";
    std::vector<FixtureFont> fonts{{L"alpha.ttf", L"Alpha"}, {L"beta.otf", L"Beta"}};
    // Archive entries (stored names, bytes as given); by default one per font, named like it.
    std::optional<std::vector<std::pair<std::string, std::string>>> archive;
    // When false, no "Fonts.zip" is written and the archive field is ignored.
    bool writeArchive = true;
    std::optional<std::string> licence = std::string("제1조 이 폰트는 테스트용입니다.\r\n제2조 배포하지 마세요.\r\n");
    std::wstring packageSubFolder;  // e.g. L"PACKAGE": the package sits in that sub-folder
    // Switches the FontFile, FILENAME and FONTNAME elements to lower case; the other elements keep
    // their spelling.
    bool lowerCaseFontElements = false;
};

// A 24-bit bottom-up bitmap file of one colour.
inline std::string BitmapFile(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and gets (9 +
    // 3) & ~3 = 12.
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * height);
    std::string file;
    auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    file += "BM";
    // The pixels start after a 14-byte file header and a 40-byte info header, hence 54; a 120 x 40
    // picture gives 54 + 14400 = 14454 bytes.
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The format stores each pixel as blue, green, red.
            file.push_back(static_cast<char>(blue));
            file.push_back(static_cast<char>(green));
            file.push_back(static_cast<char>(red));
        }
        file.append(static_cast<std::size_t>(stride - width * 3), '\0');
    }
    return file;
}

// Keeps the low byte of each character, so the result matches the text only for names such as
// plain ASCII ones.
inline std::string Narrow(const std::wstring& text) {
    std::string bytes;
    for (wchar_t c : text) bytes.push_back(static_cast<char>(c));
    return bytes;
}

// The font file bytes a fixture puts into the archive for a font.
inline std::string FontBytes(const std::wstring& fileName) { return "font:" + Narrow(fileName); }

// Writes the package folder; returns the path of its package file.
inline std::wstring WritePackageFolder(const std::wstring& folder, const PackageFixture& fixture) {
    common::XmlNode root;
    root.name = L"Package";
    root.AppendChild(L"PackageName", fixture.name);
    root.AppendChild(L"PackageCode", fixture.code);
    root.AppendChild(L"Company", L"Hanvara");
    root.AppendChild(L"ImageFile", fixture.imageFile);
    root.AppendChild(L"ImageFile2", fixture.imageFile2);
    root.AppendChild(L"InstallDate", L"2026-12-01");
    root.AppendChild(L"InstallURL", L"http://127.0.0.1/install");
    root.AppendChild(L"UNInstallURL", L"http://127.0.0.1/uninstall");
    root.AppendChild(L"SampleText", L"가나다 ABC");
    common::XmlNode* fontList = root.AppendChild(L"FontList", L"");
    for (const FixtureFont& font : fixture.fonts) {
        common::XmlNode* fontFile = fontList->AppendChild(fixture.lowerCaseFontElements ? L"fontfile" : L"FontFile", L"");
        fontFile->AppendChild(fixture.lowerCaseFontElements ? L"filename" : L"FILENAME", font.fileName);
        fontFile->AppendChild(fixture.lowerCaseFontElements ? L"fontname" : L"FONTNAME", font.fontName);
        fontFile->AppendChild(L"Version", L"1.0");
        fontFile->AppendChild(L"filesize", L"1234");
        // The suffix test counts case: "beta.otf" is OTF, but "BETA.OTF" would be written as TTF.
        fontFile->AppendChild(L"Kind", font.fileName.ends_with(L".otf") ? L"OTF" : L"TTF");
    }
    const std::wstring packageFolder =
        fixture.packageSubFolder.empty() ? folder : common::JoinPath(folder, fixture.packageSubFolder);
    library_test::WriteFileAt(common::JoinPath(packageFolder, L"package.bmp"), BitmapFile(120, 40, 0x3F, 0x6F, 0xE0));
    library_test::WriteFileAt(common::JoinPath(packageFolder, L"install.bmp"), BitmapFile(376, 108, 0xC8, 0x32, 0x32));
    const std::wstring packageFile = common::JoinPath(packageFolder, L"Package.pck");
    common::XML_Save(packageFile, root);

    if (fixture.writeArchive) {
        ZipBuilder zip;
        // A given archive replaces the default entries entirely, so the font list and the archive
        // can disagree on purpose.
        if (fixture.archive) {
            for (const auto& [name, content] : *fixture.archive) zip.Add(name, content);
        } else {
            for (const FixtureFont& font : fixture.fonts) zip.Add(Narrow(font.fileName), FontBytes(font.fileName));
        }
        library_test::WriteFileAt(common::JoinPath(packageFolder, L"Fonts.zip"), zip.Build());
    }
    if (fixture.licence) library_test::WriteFileAt(common::JoinPath(packageFolder, L"license.txt"), *fixture.licence);
    return packageFile;
}

}  // namespace package_test
