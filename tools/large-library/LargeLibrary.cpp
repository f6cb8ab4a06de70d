#include "tools/large-library/LargeLibrary.h"

#include "common/codec/StoredDocument.h"
#include "common/xml/XmlNode.h"

using common::XML_Save;
using common::XmlNode;
using common::XmlParseOptions;

namespace {

constexpr const wchar_t* kCompanies[] = {L"Hanvara", L"한바라", L"Glyph Works", L"글꼴공방"};

// The last package takes the remainder: 250 fonts at 100 each give 100, 100 and 50. `package` must
// be below PackageCount, or the result can be zero or negative.
int FontsIn(const LargeLibraryShape& shape, int package) {
    const int left = shape.fonts - package * shape.fontsPerPackage;
    return left < shape.fontsPerPackage ? left : shape.fontsPerPackage;
}

}  // namespace

int PackageCount(const LargeLibraryShape& shape) {
    // Rounds up, so 250 fonts at 100 each need (250 + 99) / 100 = 3 packages. A package size below
    // one gives none and avoids dividing by zero.
    return shape.fontsPerPackage < 1 ? 0 : (shape.fonts + shape.fontsPerPackage - 1) / shape.fontsPerPackage;
}

std::wstring LargePackageName(int package) { return L"묶음 " + std::to_wstring(package); }

std::wstring LargeFontFaceName(const LargeLibraryShape& shape, int package, int font) {
    // Numbers the fonts through the whole library. Package 1, font 10 at 100 each is 110, so with
    // the prefix "L" it is "L1_10 Gothic"; 112 would get the second ending and 111 " Serif".
    const int n = package * shape.fontsPerPackage + font;
    return shape.prefix + std::to_wstring(package) + L"_" + std::to_wstring(font) +
           (n % 10 == 0 ? L" Gothic" : (n % 2 == 0 ? L" 바탕" : L" Serif"));
}

std::wstring LargeFontFileName(const LargeLibraryShape& shape, int package, int font) {
    return shape.prefix + std::to_wstring(package) + L"_" + std::to_wstring(font) + L".ttf";
}

std::wstring LargePackageDocumentText(const LargeLibraryShape& shape) {
    std::wstring text;
    // About 200 characters a font, set aside at once to spare repeated copying as the text grows.
    text.reserve(static_cast<std::size_t>(shape.fonts) * 200);
    text += L"<hanva><Date/><PackageList>";
    for (int p = 0; p < PackageCount(shape); ++p) {
        text += L"<Package><PackageName>" + LargePackageName(p) + L"</PackageName><PACKAGECODE>" + shape.prefix +
                std::to_wstring(p) + L"</PACKAGECODE><FontList>";
        for (int f = 0; f < FontsIn(shape, p); ++f) {
            // Names go in unescaped, so the prefix must hold no XML markup characters.
            text += L"<FONTFILE><ACTIVE>0</ACTIVE><FILENAME>" + LargeFontFileName(shape, p, f) + L"</FILENAME><FONTNAME>" +
                    LargeFontFaceName(shape, p, f) + L"</FONTNAME><KIND>TTF</KIND><COMPANY>" + kCompanies[p % 4] +
                    L"</COMPANY><VERSION>1.0</VERSION><FILESIZE>" + std::to_wstring(20000 + f) +
                    L"</FILESIZE></FONTFILE>";
        }
        text += L"</FontList></Package>";
    }
    text += L"</PackageList></hanva>";
    return text;
}

bool WriteLargePackageDocument(const std::wstring& path, const LargeLibraryShape& shape) {
    const std::wstring text = LargePackageDocumentText(shape);
    XmlNode root;
    XmlParseOptions options;
    // The text must parse without any error before the file is touched.
    if (root.Load(text.c_str(), options) == nullptr || options.errorOccurred) return false;
    return XML_Save(path, root);
}
