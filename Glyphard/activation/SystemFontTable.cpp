#include "FontTable.h"

#include <windows.h>

int SystemFontTable::Add(const std::wstring& path) { return AddFontResourceW(path.c_str()); }

bool SystemFontTable::Remove(const std::wstring& path) { return RemoveFontResourceW(path.c_str()) != FALSE; }

void SystemFontTable::BroadcastChange() { PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0); }
