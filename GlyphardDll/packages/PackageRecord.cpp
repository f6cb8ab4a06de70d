#include "GlyphardDll/packages/PackageRecord.h"

#include "common/xml/ElementName.h"
#include "GlyphardDll/markup/MarkupNavigator.h"

using common::EqualsIgnoreCase;

namespace {

// The element a field is read from (any letter case) and the element it is written as.
template <typename Record>
struct Field {
    std::wstring_view readFrom;
    std::wstring_view writeAs;
    std::wstring Record::*member;
};

constexpr Field<PackageRecord> kPackageFields[] = {
    {L"PackageName", L"PackageName", &PackageRecord::name},
    {L"PackageCode", L"PackageCode", &PackageRecord::code},
    {L"Company", L"Company", &PackageRecord::company},
    {L"ImageFile", L"ImageFile", &PackageRecord::imageFile},
    {L"InstallDate", L"InstallDate", &PackageRecord::installDate},
    {L"InstallURL", L"InstallURL", &PackageRecord::installUrl},
    {L"UNInstallURL", L"UNInstallURL", &PackageRecord::uninstallUrl},
    {L"SampleText", L"SampleText", &PackageRecord::sampleText},
};

// Package files spell the font fields "Version", "filesize", "BuyDate"; the package document
// writes them upper case, and the letter case is ignored on reading either.
constexpr Field<PackageFont> kFontFields[] = {
    {L"active", L"ACTIVE", &PackageFont::active},
    {L"FILENAME", L"FILENAME", &PackageFont::fileName},
    {L"FONTNAME", L"FONTNAME", &PackageFont::fontName},
    {L"Version", L"VERSION", &PackageFont::version},
    {L"filesize", L"FILESIZE", &PackageFont::fileSize},
    {L"BuyDate", L"BUYDATE", &PackageFont::buyDate},
    {L"Kind", L"Kind", &PackageFont::kind},
    {L"FILEPATH", L"FILEPATH", &PackageFont::filePath},
};

template <typename Record, std::size_t N>
void ReadFields(MarkupNavigator& element, const Field<Record> (&fields)[N], Record& record) {
    for (const Field<Record>& field : fields) record.*field.member = element.ChildData(field.readFrom);
}

template <typename Record, std::size_t N>
void AddFields(MarkupNavigator& element, const Field<Record> (&fields)[N], const Record& record) {
    for (const Field<Record>& field : fields) element.AddElement(field.writeAs, record.*field.member);
}

std::vector<PackageFont> ReadFonts(MarkupNavigator& package) {
    std::vector<PackageFont> fonts;
    if (!package.EnterElement()) return fonts;
    if (package.FindElement(L"FontList")) {
        package.EnterElement();
        while (package.FindElement(L"FontFile")) {
            PackageFont& font = fonts.emplace_back();
            ReadFields(package, kFontFields, font);
        }
        package.LeaveElement();
    }
    package.LeaveElement();
    return fonts;
}

bool IsBlank(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x00A0 || c == 0x3000;
}

}  // namespace

PackageRecord ReadPackageRecord(MarkupNavigator& package) {
    PackageRecord record;
    ReadFields(package, kPackageFields, record);
    record.fonts = ReadFonts(package);
    return record;
}

std::wstring PackageImageName(std::wstring_view code) {
    std::wstring name = L"package_";
    name.append(code);
    name.append(L".bmp");
    return name;
}

void AddPackageElement(MarkupNavigator& list, const PackageRecord& package, const std::wstring* userId) {
    list.AddElement(L"Package", {});
    list.EnterElement();
    if (userId != nullptr) list.AddElement(L"UserId", *userId);
    AddFields(list, kPackageFields, package);
    list.AddElement(L"FontList", {});
    list.EnterElement();
    for (const PackageFont& font : package.fonts) {
        list.AddElement(L"FontFile", {});
        list.EnterElement();
        AddFields(list, kFontFields, font);
        list.LeaveElement();
    }
    list.LeaveElement();
    list.LeaveElement();
}

bool SamePackageCode(std::wstring_view a, std::wstring_view b) { return EqualsIgnoreCase(a, b); }

std::wstring_view TrimBlanks(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}
