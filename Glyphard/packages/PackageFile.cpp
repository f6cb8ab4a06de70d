#include "Glyphard/packages/PackageFile.h"

#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"
#include "common/text/IgnoreCase.h"
#include "common/log/Log.h"
#include "common/xml/XmlNode.h"

using common::EndsWithIgnoreCase;
using common::IsBareFileName;
using common::ParseStoredDocument;
using common::ReadWholeFile;
using common::StoredText;
using common::WriteLog;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;
using common::XmlNodeKind;

bool ReadPackageFileFields(const std::wstring& packageFile, PackageFileFields& fields) {
    std::string bytes;
    if (!ReadWholeFile(packageFile, bytes)) return false;
    if (PackageFileFieldsFromBytes(bytes, fields)) return true;
    // Logged for a parse failure; a file that cannot be read returns false above without a line
    // here.
    WriteLog(L"[XML_Load]Data 파일 읽기 실패 (%ls)", packageFile.c_str());
    return false;
}

bool PackageFileFieldsFromBytes(std::string_view bytes, PackageFileFields& fields) {
    XmlNode root;
    if (!ParseStoredDocument(bytes, root, StoredText::Literal)) return false;
    fields.packageName = XmlGetChildValue(&root, L"PackageName");
    fields.packageCode = XmlGetChildValue(&root, L"PackageCode");
    fields.imageFile = XmlGetChildValue(&root, L"ImageFile");
    fields.imageFile2 = XmlGetChildValue(&root, L"ImageFile2");
    fields.installUrl = XmlGetChildValue(&root, L"InstallURL");
    // The list is appended to below, so names from an earlier read have to go first. After a
    // failed parse the caller's fields are left untouched.
    fields.fontFileNames.clear();
    if (const XmlNode* fontList = XmlFindChild(&root, L"FontList")) {
        for (const auto& font : fontList->children) {
            // Each element adds one entry whatever its tag, so the size of the list is the font
            // count used for progress.
            if (font->kind == XmlNodeKind::Element) fields.fontFileNames.push_back(XmlGetChildValue(font.get(), L"filename"));
        }
    }
    return true;
}

std::wstring AcceptPackageFileName(const std::wstring& value, const wchar_t* field) {
    if (value.empty()) return {};
    if (IsBareFileName(value)) return value;
    WriteLog(L"[CPackage_InstallDlg] %ls refused, not a file name : %ls", field, value.c_str());
    return {};
}

std::wstring AcceptPackageFontFileName(const std::wstring& value) {
    const std::wstring name = AcceptPackageFileName(value, L"filename");
    if (name.empty()) return {};
    for (std::wstring_view extension : {L".ttf", L".otf", L".ttc"}) {
        if (name.size() > extension.size() && EndsWithIgnoreCase(name, extension)) return name;
    }
    WriteLog(L"[CPackage_InstallDlg] filename refused, not a font file : %ls", value.c_str());
    return {};
}
