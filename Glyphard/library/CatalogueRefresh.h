#pragma once
// Reading a catalogue into a FontKey map, and carrying the user's local values (ACTIVE,
// FAVORITE) from the previous catalogue into a fresh one from the service.

#include <string>

#include "Glyphard/library/FontInfo.h"
#include "Glyphard/library/LibraryFolders.h"
#include "Glyphard/library/PumpHook.h"

namespace common {
class XmlNode;
}

namespace glyphard::library {

// Removes the local copies of an older version of a catalogue font; the registration engine
// implements it.
class IFontRetirer {
public:
    virtual ~IFontRetirer() = default;
    // `storedFile` is the stored font file the stored-file rule names (it may not exist; empty
    // when no store folder is known). The registered copy is found from the record.
    virtual void RetireFont(const _FontInfo& font, const std::wstring& storedFile) = 0;
};

struct CatalogueRefreshHooks {
    const LibraryFolders* folders = nullptr;  // none: stored files cannot be named
    IFontRetirer* retirer = nullptr;          // none: older copies stay
    MessagePump pump;
};

// Stores every font of the catalogue in `fonts` under its FontKey (a later duplicate replaces
// an earlier one). False, and nothing done, without GROUPLIST.
bool SaveFontInfo(const common::XmlNode& catalogueRoot, FontMap& fonts, const MessagePump& pump = {});

// For every font of the new catalogue whose FontKey is in `oldFonts`: takes over ACTIVE and
// FAVORITE (appending the elements when missing) and retires the local copies when the new
// VERSION is greater. Fonts not found keep the service's values.
void RestoreLocalXmlValue(const FontMap& oldFonts, common::XmlNode& newRoot, const CatalogueRefreshHooks& hooks);

// SaveFontInfo of the old root into a temporary map, then RestoreLocalXmlValue into the new root.
void RefreshCatalogue(const common::XmlNode& oldRoot, common::XmlNode& newRoot, const CatalogueRefreshHooks& hooks);

}  // namespace glyphard::library
