#include "Glyphard/activation/FontTable.h"

#include <windows.h>

#include "common/log/Log.h"

using common::WriteLog;

namespace glyphard::activation {

int SystemFontTable::Add(const std::wstring& path) {
    const int added = AddFontResourceW(path.c_str());
    if (m_logCalls) WriteLog(L"[FontTable] add %ls : %d", path.c_str(), added);
    return added;
}

bool SystemFontTable::Remove(const std::wstring& path) {
    const bool removed = RemoveFontResourceW(path.c_str()) != FALSE;
    if (m_logCalls) WriteLog(L"[FontTable] remove %ls", path.c_str());
    return removed;
}

void SystemFontTable::BroadcastChange() { PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0); }

}  // namespace glyphard::activation
