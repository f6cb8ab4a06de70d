#pragma once
// What the about dialog says about the version: the installed version (L, from the program's
// version resource), the one the service offers (S, from the start-up check) and whether the
// update button shows.

#include <string>

namespace glyphard {

struct AboutVersion {
    std::wstring text;        // control 1053
    bool offerUpdate = false;  // button 1070 and the note 1130
};

// A newer major or minor version (`newVersionBadge`): "L -> S" with the button. Otherwise no
// button, and: with the service marked unreachable "L (오프라인)"; a newer build offered: "L"
// with the button; else "L".
AboutVersion AboutVersionText(const std::wstring& installed, const std::wstring& offered, bool newVersionBadge,
                              bool serviceUnreachable);

}  // namespace glyphard
