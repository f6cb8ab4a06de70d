#pragma once
// The system's file-open and colour dialogs.

#include <windows.h>
#include <commdlg.h>

#include <optional>
#include <string>

namespace winkit {

struct OpenFileArgs {
    HWND owner = nullptr;
    // Pairs of description and pattern, each ending with L'\0', the whole ending with a second L'\0'.
    const wchar_t* filter = nullptr;
    const wchar_t* defaultExtension = nullptr;
    bool hideReadOnly = true;
};

// The chosen path, or nothing when the user cancelled.
inline std::optional<std::wstring> ChooseFileToOpen(const OpenFileArgs& args) {
    wchar_t path[MAX_PATH * 4] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = args.owner;
    dialog.lpstrFilter = args.filter;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH * 4;
    dialog.lpstrDefExt = args.defaultExtension;
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER | (args.hideReadOnly ? OFN_HIDEREADONLY : 0);
    if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
    return std::wstring(path);
}

// The chosen colour, or nothing when the user cancelled. The custom colours last for the run.
inline std::optional<COLORREF> ChooseColour(HWND owner, COLORREF initial) {
    static COLORREF custom[16] = {};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.rgbResult = initial;
    dialog.lpCustColors = custom;
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!::ChooseColorW(&dialog)) return std::nullopt;
    return dialog.rgbResult;
}

}  // namespace winkit
