#pragma once
// The names of the registered copies in the catalogue base, for catalogue fonts and for the
// companion program's fonts. Each is a SHA-256 digest of the font's FILENAME in a form that no
// other FILENAME gives, whatever the system's code page: two fonts never share a copy, so that
// switching one off never takes the other's file away.

#include <string>
#include <string_view>

namespace glyphard::activation {

// A catalogue font: FILENAME's code page 949 bytes when it converts without loss (the name
// earlier versions gave the copy on a Korean Windows); otherwise a NUL followed by its UTF-16
// code units, which no code page 949 text begins with. Never cut.
std::string CatalogueCopyDigestInput(std::wstring_view fileName);

// The name earlier versions gave: FILENAME in the thread's ANSI code page, cut at 255 bytes.
// Several FILENAMEs may share it (a character the code page lacks, a long name).
std::string LegacyCatalogueCopyDigestInput(std::wstring_view fileName);

// True when a copy under the earlier name can only have been made for this FILENAME: the
// conversion lost nothing, and the bytes are not another FILENAME's code page 949 form (whose
// copy has that name now).
bool LegacyCopyBelongsOnlyTo(std::wstring_view fileName, std::string_view legacyInput);

// A companion font: the digest of its UTF-16 code units and ".companion", a name neither a
// catalogue copy (no extension) nor an earlier encoded name (no ".") can have. Empty text when
// the system cannot make the digest.
std::wstring CompanionCopyName(std::wstring_view fileName);

}  // namespace glyphard::activation
