#pragma once
// A font file opened for positioned reads with the Win32 file API.

#include <windows.h>

#include "GlyphardDll/fonts/NameTableReader.h"
#include "winkit/Handles.h"

class Win32FontFile final : public FontFileSource {
public:
    // The path in the system code page, as Read_NAME receives it.
    explicit Win32FontFile(const char* path);
    bool IsOpen() const { return static_cast<bool>(file_); }
    std::uint64_t Size() const override { return size_; }
    bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t count) override;

private:
    winkit::FileHandle file_;
    std::uint64_t size_ = 0;
};
