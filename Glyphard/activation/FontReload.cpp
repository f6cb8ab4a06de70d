#include "Glyphard/activation/FontReload.h"

#include <windows.h>

#include "common/io/FileSystem.h"
#include "common/log/Log.h"

using glyphard::library::CPackage;
using glyphard::library::_FontInfo;

using common::FileExists;
using common::WriteLog;

namespace glyphard::activation {

FontReloadResult ReloadFont(CPackage& library, FontRegistrationEngine& registration, const _FontInfo& font,
                            bool registerIt) {
    // A file registered for another record of the same name goes back into the font table too.
    registerIt = registerIt || library.m_mRegisteredFont.count(font.FILENAME) != 0;
    const std::wstring stored = library.FindStoredFontFile(font);
    const std::wstring registered = registration.GetRegisteredPath(font);
    // A stored file that is in use stays, and so does the registered copy made from it.
    const bool storedGone = stored.empty() || !FileExists(stored) || ::DeleteFileW(stored.c_str()) != FALSE;
    if (storedGone) {
        if (!registered.empty() && !registration.RemoveFontAndDelete(registered)) {
            WriteLog(L"[CGlyphardDlg::OnFontReload][FAIL] DeleteFont : %ls", font.FONTNAME.c_str());
            return FontReloadResult::CopyNotRemoved;
        }
        // The copy left the font table: registering again must add the new one.
        library.m_mRegisteredFont.erase(font.FILENAME);
    }
    const bool ready = registerIt ? registration.RegisterFont(font) : !registration.PrepareRegisteredCopy(font).empty();
    if (!ready) {
        WriteLog(L"[CGlyphardDlg::OnFontReload][FAIL] FontAdd : %ls", font.FONTNAME.c_str());
        return FontReloadResult::NotRegistered;
    }
    return FontReloadResult::Reloaded;
}

}  // namespace glyphard::activation
