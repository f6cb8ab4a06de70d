#pragma once
// The files the library itself copied into folders that are not its own (the font folder of
// Adobe's programs, the system's fonts folder). A package document may name any file there; the
// library deletes one only when this record shows that it put the file there.
//
// The record is a file of the catalogue base (a protected library folder), where no font's
// FILENAME can lead a copy or a deletion: one full path a line, UTF-16.

#include <string>

namespace glyphard::activation {

// The record's file name in the catalogue base.
inline constexpr wchar_t kSharedFolderCopiesRecord[] = L"SharedFolderCopies.txt";

class SharedFolderCopies {
public:
    explicit SharedFolderCopies(std::wstring recordPath) : recordPath_(std::move(recordPath)) {}

    // Letter case aside, as the file system compares.
    bool Holds(const std::wstring& path) const;
    // False when the record could not be written (the copy then counts as not ours).
    bool Add(const std::wstring& path);
    void Forget(const std::wstring& path);

private:
    std::wstring recordPath_;
};

}  // namespace glyphard::activation
