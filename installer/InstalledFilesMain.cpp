// installed-files MANIFEST LIST: writes the installed path of every file the encoded update
// manifest MANIFEST lists (relative to the program folder, one a line, UTF-16LE) to LIST.
// The uninstaller deletes exactly these, so it follows the updater's own rules: a name the
// updater would refuse (outside the program folder, a user's document) is never listed.
// Exit code 0 when the manifest was read, 1 when it was not (nothing is written then).

#include <windows.h>

#include <string>

#include "common/codec/StoredDocument.h"
#include "common/update/ReleaseFile.h"
#include "common/update/UpdateManifest.h"
#include "common/xml/XmlNode.h"

using common::XML_Load;
using common::XmlNode;

namespace {

bool WriteList(const std::wstring& path, const std::wstring& text) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    const bool ok = ::WriteFile(file, text.data(), bytes, &written, nullptr) && written == bytes;
    ::CloseHandle(file);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    XmlNode root;
    if (!XML_Load(argv[1], root)) return 1;
    std::wstring list;
    for (const auto& file : common::update::ReadManifest(root).files) {
        const auto planned = common::update::PlanReleaseFile(file.fileName);
        if (!planned.refusal.empty() || planned.updaterCopy) continue;
        list += planned.installPath + L"\r\n";
    }
    return WriteList(argv[2], list) ? 0 : 1;
}
