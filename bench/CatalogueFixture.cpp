/*
 * Builds the catalogue text in one pass: nested loops over groups, packages and fonts append to a
 * single buffer in CatalogueWriter. Package and font indexes run on through the whole document,
 * and the varying values are derived from them by modulus, with no clock or random source, so
 * equal shapes give equal text. The UTF-8 variants build the wide text first and then convert it.
 */
#include "bench/CatalogueFixture.h"

#include <algorithm>

namespace {

std::wstring Padded(int number, int width) {
    std::wstring digits = std::to_wstring(number);
    // Padded(7, 5) gives 00007, while a number already wider than the field keeps all its digits.
    // The test also keeps the unsigned subtraction from wrapping.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), L'0');
    return digits;
}

// Appends tags as told, without tracking which elements are open and without escaping. Callers
// must pair Open with Close at the same depth and pass values that are already valid XML text.
class CatalogueWriter {
public:
    explicit CatalogueWriter(std::size_t expectedSize) { text_.reserve(expectedSize); }

    void Open(int depth, const wchar_t* name) {
        Line(depth);
        text_ += L'<';
        text_ += name;
        text_ += L'>';
    }
    void Close(int depth, const wchar_t* name) {
        Line(depth);
        text_ += L"</";
        text_ += name;
        text_ += L'>';
    }
    void Leaf(int depth, const wchar_t* name, const std::wstring& value) {
        Line(depth);
        text_ += L'<';
        text_ += name;
        text_ += L'>';
        text_ += value;
        text_ += L"</";
        text_ += name;
        text_ += L'>';
    }
    // Moves the buffer out, so this must be the last call on the writer.
    std::wstring Take() { return std::move(text_); }

private:
    void Line(int depth) {
        // The break comes before each tag, so the text begins with CR LF and ends right after the
        // last closing tag.
        text_ += L"\r\n";
        text_.append(depth, L'\t');
    }
    std::wstring text_;
};

// Share `total` items over `bins` bins as evenly as possible; the first bins take the remainder.
int ShareOf(int total, int bins, int bin) { return total / bins + (bin < total % bins ? 1 : 0); }

const wchar_t* const kGroupNames[] = {L"명조",      L"고딕",         L"손글씨",      L"Display",
                                      L"제목용",    L"Script",       L"Serif",       L"본문용",
                                      L"Sans",      L"캘리그라피"};
const wchar_t* const kKoreanFamilies[] = {L"한바라 바탕", L"한바라 돋움", L"한바라 붓글씨",
                                          L"한바라 둥근모", L"한바라 제목"};
const wchar_t* const kLatinFamilies[] = {L"Hanvara Serif", L"Hanvara Sans", L"Hanvara Mono",
                                         L"Hanvara Round", L"Hanvara Title"};

// firstFont is an index in the whole document, which keeps file names unique across packages.
// Package 0 is Korean with code PK00001, package 1 is Latin with PK00002.
void WritePackage(CatalogueWriter& out, int package, int firstFont, int fontCount) {
    const bool korean = package % 2 == 0;
    const std::wstring code = L"PK" + Padded(package + 1, 5);
    const std::wstring family = korean ? kKoreanFamilies[package % 5] : kLatinFamilies[package % 5];
    out.Open(3, L"PACKAGE");
    out.Leaf(4, L"PACKAGENAME", family + (korean ? L" 패키지 " : L" Pack ") + std::to_wstring(package + 1));
    out.Leaf(4, L"PACKAGEFILE", code + L".zip");
    out.Leaf(4, L"PACKAGECODE", code);
    out.Leaf(4, L"UserId", L"sample_user");
    out.Leaf(4, L"COMPANY", korean ? L"(주)한바라" : L"Hanvara Type Foundry");
    // The day stays within 1 to 28: package 27 gives 28 and package 28 starts again at 01.
    out.Leaf(4, L"INSTALLDATE", L"2023-05-" + Padded(package % 28 + 1, 2));
    // The ampersand is written as an entity here because Leaf copies the value unchanged.
    out.Leaf(4, L"InstallURL", L"http://fonts.hanvara.example/package/install?code=" + code + L"&amp;os=win");
    out.Leaf(4, L"UNINSTALLURL", L"http://fonts.hanvara.example/package/remove?code=" + code + L"&amp;os=win");
    out.Open(4, L"FONTLIST");
    for (int i = 0; i < fontCount; ++i) {
        const int font = firstFont + i;
        const std::wstring file = L"HV" + Padded(font + 1, 6);
        const bool otf = font % 7 == 0;
        out.Open(5, L"FONTFILE");
        out.Leaf(6, L"ACTIVE", font % 3 == 0 ? L"1" : L"0");
        out.Leaf(6, L"FILENAME", file + (otf ? L".otf" : L".ttf"));
        // The number restarts in each package and families recur every ten packages, so font names
        // repeat in a large catalogue; FILENAME does not.
        out.Leaf(6, L"FONTNAME", family + L' ' + std::to_wstring(i + 1) + (korean ? L" 보통" : L" Regular"));
        // The refresh benchmark in CatalogueBench.cpp searches for version 1.0 to make a tenth of
        // the fonts newer, so it depends on this format and on the modulus of ten.
        out.Leaf(6, L"VERSION", L"1." + std::to_wstring(font % 10));
        // Spreads sizes from 180000 to 9179999. Font 2000 gives 15838000, reduced to 6838000, so
        // 7018000 is written.
        out.Leaf(6, L"FILESIZE", std::to_wstring(180000 + (font * 7919) % 9000000));
        out.Leaf(6, L"BUYDATE", L"2022-" + Padded(font % 12 + 1, 2) + L'-' + Padded(font % 28 + 1, 2));
        out.Leaf(6, L"KIND", otf ? L"OTF" : L"TTF");
        out.Leaf(6, L"FILEPATH", L"/fonts/" + code + L'/' + file + (otf ? L".otf" : L".ttf"));
        out.Leaf(6, L"FAVORITE", font % 11 == 0 ? L"1" : L"0");
        out.Close(5, L"FONTFILE");
    }
    out.Close(4, L"FONTLIST");
    out.Close(3, L"PACKAGE");
}

}  // namespace

std::wstring MakeCatalogueXml(const CatalogueShape& shape) {
    // Groups and packages are divisors in ShareOf, so a zero must not get past this point.
    const int groups = std::max(1, shape.groups);
    const int packages = std::max(1, shape.packages);
    const int fonts = std::max(1, shape.fonts);

    // A rough size guess to avoid regrowing: the default shape reserves 8,524,096 characters. The
    // casts come before the products, so these are not computed in int.
    CatalogueWriter out(static_cast<std::size_t>(fonts) * 420 + static_cast<std::size_t>(packages) * 600 + 4096);
    out.Open(0, L"CATALOGUE");
    out.Open(1, L"GROUPLIST");
    int package = 0;
    int font = 0;
    for (int group = 0; group < groups; ++group) {
        out.Open(2, L"GROUP");
        out.Leaf(3, L"GroupName", std::wstring(kGroupNames[group % 10]) + L' ' + std::to_wstring(group + 1));
        out.Leaf(3, L"GroupFile", L"group_" + Padded(group + 1, 2) + L".png");
        const int packagesHere = ShareOf(packages, groups, group);
        for (int i = 0; i < packagesHere; ++i, ++package) {
            // With more packages than fonts the last ones get none: 3 fonts over 5 packages give
            // 1, 1, 1, 0, 0, and an empty FONTLIST is written.
            const int fontsHere = ShareOf(fonts, packages, package);
            WritePackage(out, package, font, fontsHere);
            font += fontsHere;
        }
        out.Close(2, L"GROUP");
    }
    out.Close(1, L"GROUPLIST");
    out.Close(0, L"CATALOGUE");
    return out.Take();
}

std::wstring MakeCatalogueXml(int fonts, int packages, int groups) {
    return MakeCatalogueXml(CatalogueShape{fonts, packages, groups});
}

std::string MakeCatalogueXmlUtf8(const CatalogueShape& shape) { return Utf16ToUtf8(MakeCatalogueXml(shape)); }

std::string MakeCatalogueXmlUtf8(int fonts, int packages, int groups) {
    return MakeCatalogueXmlUtf8(CatalogueShape{fonts, packages, groups});
}

std::string Utf16ToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Keeps the low 16 bits, so a sign-extended wchar_t still compares correctly with the
        // surrogate ranges.
        unsigned long unit = static_cast<unsigned long>(text[i]) & 0xFFFFu;
        unsigned long code = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            unsigned long low = static_cast<unsigned long>(text[i + 1]) & 0xFFFFu;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D followed by DE00 gives 10000 + F400 + 200 = 1F600 (hex). The low half is
                // then skipped, or it would be read again as an unpaired surrogate.
                code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // Joined pairs start at 0x10000, so whatever is still in this range had no partner.
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Hangul takes this branch: U+AC00 becomes EA B0 80.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}
