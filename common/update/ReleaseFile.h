#pragma once
// Where a file of a release comes from and where it goes. A manifest's FILENAME is outside
// input: it names the file on the service, its download in the "update" folder and, with every
// "_" read as a folder separator and its last five characters (a suffix such as "_0001")
// removed, the installed file. Nothing it names may lie outside the program folder or be one of
// the user's own documents.

#include <string>
#include <string_view>

namespace common::update {

// The updater's own new program: downloaded into "update" and left there for the main program,
// which puts it in place at its next start (the running updater cannot replace itself).
inline constexpr wchar_t kUpdaterCopyName[] = L"GlyphardUpdater.exe.zip";

struct ReleaseFile {
    std::wstring fileName;
    // Why the entry is refused (empty when it is not): it is then neither downloaded nor installed.
    std::wstring refusal;
    bool updaterCopy = false;      // kUpdaterCopyName in any letter case
    std::wstring downloadPath;     // relative to the program folder: "update\" + FILENAME
    std::wstring installPath;      // relative to the program folder; empty for the updater copy
};

// The checks a name passes before anything is requested with it: a bare name of at least six
// characters whose "_"-separated parts are all non-empty, not "." or "..", without ":", and not
// the name of one of the updater's own records in "update"; the installed path is not one of the
// user's documents.
ReleaseFile PlanReleaseFile(std::wstring_view fileName);

// "%s/update2/%s_%s/%s" of the service root (its trailing slashes dropped, so no "//"), the
// release tag, the version and the file name, each of the last three encoded as one URL segment.
std::wstring ReleaseFileUrl(std::wstring_view serviceRoot, std::wstring_view updateDate, std::wstring_view version,
                            std::wstring_view fileName);

// The documents of the user that no release replaces, by the last component of a path:
// "Package.dat", "Config.cfg", "GHlog.txt", the installed manifest "GlyphardUpdater.dat" and any
// "*.info". Letter case is ignored, as the file system ignores it.
bool IsUserDocument(std::wstring_view path);

}  // namespace common::update
