#include "PackageFile.h"

#include "codec/StoredDocument.h"
#include "io/SafeFileName.h"
#include "log/Log.h"
#include "xml/XmlNode.h"

bool ReadPackageFileFields(const std::wstring& packageFile, PackageFileFields& fields) {
    XmlNode root;
    if (!XML_Load(packageFile, root, StoredText::Literal)) return false;
    fields.packageName = XmlGetChildValue(&root, L"PackageName");
    fields.packageCode = XmlGetChildValue(&root, L"PackageCode");
    fields.imageFile = XmlGetChildValue(&root, L"ImageFile");
    fields.imageFile2 = XmlGetChildValue(&root, L"ImageFile2");
    fields.installUrl = XmlGetChildValue(&root, L"InstallURL");
    fields.fontFileNames.clear();
    if (const XmlNode* fontList = XmlFindChild(&root, L"FontList")) {
        for (const auto& font : fontList->children) {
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
