#include "Glyphard/library/CatalogueRefresh.h"

#include <functional>
#include <unordered_map>

#include "Glyphard/library/FontRecordReader.h"
#include "Glyphard/library/FontVersion.h"
#include "common/io/SafeFileName.h"
#include "common/log/Log.h"
#include "common/xml/XmlNode.h"

using common::IsBareFileName;
using common::WriteLog;
using common::XmlFindChild;
using common::XmlNode;

namespace glyphard::library {

namespace {

// Every font of a catalogue that is being taken into memory, with the message pump after each.
bool ForEachFontTaken(const XmlNode& catalogueRoot, const MessagePump& pump, const FontVisitor& visit) {
    bool found = ForEachCatalogueFont(catalogueRoot, [&](const _FontInfo& record, XmlNode& fontFile) {
        visit(record, fontFile);
        RunPump(pump);
    });
    if (!found) WriteLog(L"[CPiece::SaveFontInfo] pGroupList is NULL\n");
    return found;
}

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

// The earlier record of a FontKey, or null when the old catalogue did not have it.
using OldFontFinder = std::function<const _FontInfo*(const std::wstring& key)>;

void RestoreFrom(const OldFontFinder& findOld, XmlNode& newRoot, const CatalogueRefreshHooks& hooks) {
    bool found = ForEachCatalogueFont(newRoot, [&](const _FontInfo& record, XmlNode& fontFile) {
        const _FontInfo* oldFont = findOld(MakeFontKey(record));
        if (oldFont == nullptr) return;
        SetOrAppendChild(fontFile, L"ACTIVE", oldFont->ACTIVE);
        SetOrAppendChild(fontFile, L"FAVORITE", oldFont->FAVORITE);
        if (IsNewerFontVersion(record.VERSION, oldFont->VERSION)) RetireOlderCopies(*oldFont, hooks);
        RunPump(hooks.pump);
    });
    if (!found) WriteLog(L"[RestoreLocalXmlValue] GROUPLIST Not Exist in XML\n");
}

}  // namespace

bool SaveFontInfo(const XmlNode& catalogueRoot, FontMap& fonts, const MessagePump& pump) {
    return ForEachFontTaken(catalogueRoot, pump, [&fonts](const _FontInfo& record, XmlNode&) {
        fonts.insert_or_assign(MakeFontKey(record), record);
    });
}

void RestoreLocalXmlValue(const FontMap& oldFonts, XmlNode& newRoot, const CatalogueRefreshHooks& hooks) {
    RestoreFrom(
        [&oldFonts](const std::wstring& key) -> const _FontInfo* {
            auto old = oldFonts.find(key);
            return old == oldFonts.end() ? nullptr : &old->second;
        },
        newRoot, hooks);
}

void RefreshCatalogue(const XmlNode& oldRoot, XmlNode& newRoot, const CatalogueRefreshHooks& hooks) {
    // What SaveFontInfo into a temporary map gives, but the map holds the FONTFILE elements and a
    // record is read only for the fonts the new catalogue still has: copying every record of a
    // large library would cost more than the rest of the refresh.
    std::unordered_map<std::wstring, const XmlNode*> oldFontFiles;
    ForEachFontTaken(oldRoot, hooks.pump, [&oldFontFiles](const _FontInfo& record, XmlNode& fontFile) {
        oldFontFiles.insert_or_assign(MakeFontKey(record), &fontFile);  // a later duplicate wins
    });

    _FontInfo oldFont;
    RestoreFrom(
        [&](const std::wstring& key) -> const _FontInfo* {
            auto old = oldFontFiles.find(key);
            if (old == oldFontFiles.end()) return nullptr;
            const XmlNode* package = old->second->parent->parent;  // FONTFILE < FONTLIST < PACKAGE
            ReadGroupInfo(package->parent, oldFont);
            ReadPackageInfo(package, oldFont);
            ReadFontInfo(old->second, oldFont);
            return &oldFont;
        },
        newRoot, hooks);
}

}  // namespace glyphard::library
