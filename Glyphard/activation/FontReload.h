#pragma once
// Repairing one font whose file is damaged or outdated (the font list's "선택 폰트 갱신 / 오류
// 해결"): the stored file and the registered copy go, and the font is registered again, which
// fetches the file anew (temporary folder or service).

#include "Glyphard/activation/FontRegistrationEngine.h"

namespace glyphard::activation {

enum class FontReloadResult {
    Reloaded,
    CopyNotRemoved,  // the registered copy could not be deleted
    NotRegistered,   // registering again failed
};

// Logs its failures. The caller announces the font change and shows the notice. A font that is
// switched off (`registerIt` false) gets its file anew but stays out of the font table.
FontReloadResult ReloadFont(library::CPackage& library, FontRegistrationEngine& registration, const library::_FontInfo& font,
                            bool registerIt);

}  // namespace glyphard::activation
