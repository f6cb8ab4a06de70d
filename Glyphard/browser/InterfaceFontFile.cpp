/*
 * Provides the interface typeface in two forms: loaded for the process, and as a hidden file added
 * to the font table, whose path goes back to the caller. It also creates the font for the lists.
 */
#include "Glyphard/browser/InterfaceFontFile.h"

#include <string_view>

#include "Glyphard/activation/FontTable.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/LibraryFolders.h"
#include "common/log/Log.h"
#include "Glyphard/skin/InterfaceFont.h"

using glyphard::library::LibraryFolders;

using glyphard::activation::IFontTable;

using common::EncodeName;
using common::FileExists;
using common::JoinPath;
using common::WriteFileAtomic;
using common::WriteLog;

namespace glyphard {

std::wstring LoadInterfaceFont(const LibraryFolders& folders, IFontTable& fontTable) {
    if (!skin::LoadInterfaceTypeface()) return {};  // also private to the process from here on
    const auto bytes = skin::InterfaceFontBytes();
    if (bytes.empty() || folders.catalogueBase.empty()) return {};
    const std::wstring path = JoinPath(folders.catalogueBase, EncodeName(L"hvsystem"));
    // A copy left by an earlier run is reused as it is; the file is written and hidden only when
    // absent.
    if (!FileExists(path)) {
        const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (!WriteFileAtomic(path, content)) {
            WriteLog(L"[LoadInterfaceFont] %ls not written", path.c_str());
            return {};
        }
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    if (fontTable.Add(path) == 0) return {};
    return path;
}

winkit::FontHandle MakeListFont(const std::wstring& face) {
    // The conditional yields a temporary string, which the const reference keeps alive until
    // CreateFontW has read it.
    const std::wstring& name = face.empty() ? std::wstring(skin::kInterfaceFace) : face;
    // A positive height means the whole cell is 15 pixels, internal leading included.
    return winkit::FontHandle(::CreateFontW(15, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, HANGEUL_CHARSET,
                                            OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, CLEARTYPE_QUALITY,
                                            VARIABLE_PITCH | FF_MODERN, name.c_str()));
}

}  // namespace glyphard
