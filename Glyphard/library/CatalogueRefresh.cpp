#include "CatalogueRefresh.h"

#include "FontRecordReader.h"
#include "FontVersion.h"
#include "SafeFileName.h"
#include "log/Log.h"
#include "xml/XmlNode.h"

bool SaveFontInfo(const XmlNode& catalogueRoot, FontMap& fonts, const MessagePump& pump) {
    bool found = ForEachCatalogueFont(catalogueRoot, [&](const _FontInfo& record, XmlNode&) {
        fonts.insert_or_assign(MakeFontKey(record), record);
        RunPump(pump);
    });
    if (!found) WriteLog(L"[CPiece::SaveFontInfo] pGroupList is NULL\n");
    return found;
}

namespace {

void SetOrAppendChild(XmlNode& node, const wchar_t* name, const std::wstring& value) {
    if (XmlNode* child = XmlFindChild(&node, name)) {
        child->value = value;
    } else {
        node.AppendChild(name, value);
    }
}

void RetireOlderCopies(const _FontInfo& oldFont, const CatalogueRefreshHooks& hooks) {
    if (hooks.retirer == nullptr) return;
    // The name comes from the service; it must not lead the deletion out of the library folders.
    if (!IsBareFileName(oldFont.FILENAME)) {
        WriteLog(L"[RestoreLocalXmlValue] Invalid FILENAME skipped : %ls\n", oldFont.FILENAME.c_str());
        return;
    }
    std::wstring storedFile;
    if (hooks.folders != nullptr) storedFile = FindStoredFontFile(*hooks.folders, oldFont);
    hooks.retirer->RetireFont(oldFont, storedFile);
}

}  // namespace

void RestoreLocalXmlValue(const FontMap& oldFonts, XmlNode& newRoot, const CatalogueRefreshHooks& hooks) {
    bool found = ForEachCatalogueFont(newRoot, [&](const _FontInfo& record, XmlNode& fontFile) {
        auto old = oldFonts.find(MakeFontKey(record));
        if (old == oldFonts.end()) return;
        const _FontInfo& oldFont = old->second;
        SetOrAppendChild(fontFile, L"ACTIVE", oldFont.ACTIVE);
        SetOrAppendChild(fontFile, L"FAVORITE", oldFont.FAVORITE);
        if (IsNewerFontVersion(record.VERSION, oldFont.VERSION)) RetireOlderCopies(oldFont, hooks);
        RunPump(hooks.pump);
    });
    if (!found) WriteLog(L"[RestoreLocalXmlValue] GROUPLIST Not Exist in XML\n");
}

void RefreshCatalogue(const XmlNode& oldRoot, XmlNode& newRoot, const CatalogueRefreshHooks& hooks) {
    FontMap oldFonts;
    SaveFontInfo(oldRoot, oldFonts, hooks.pump);
    RestoreLocalXmlValue(oldFonts, newRoot, hooks);
}
