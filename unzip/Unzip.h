#pragma once
// The unzip module's four calls: open an archive file, read its entries, extract one entry into
// a named file, close. Entry names are reduced to their base name; an entry whose name cannot
// name a file (empty, ".", "..", a folder) has an empty name, and callers skip it.

#include <cstdint>
#include <string>

#include "unzip/ZipArchive.h"

struct UnzipArchive;
using HUNZIP = UnzipArchive*;

struct ZIPENTRY {
    int index = 0;            // in: the entry to read (-1: the count); out: the count for -1
    std::wstring name;        // base name; empty when the entry cannot name a file
    std::uint64_t size = 0;   // uncompressed
    std::uint64_t compressedSize = 0;
};

// `password` must be null or empty: encrypted archives are not supported. `entrySizeCap` bounds
// the output of every entry.
ZipStatus UnzipOpenFileW(HUNZIP* archive, const wchar_t* path, const char* password,
                         std::uint64_t entrySizeCap = kDefaultEntrySizeCap);
ZipStatus UnzipGetItemW(HUNZIP archive, ZIPENTRY* entry);
// Writes the entry to `path` through a temporary file: the file appears only when every byte
// arrived and the size and CRC match, and an earlier file of that name stays otherwise.
ZipStatus UnzipItemToFileW(HUNZIP archive, const wchar_t* path, const ZIPENTRY* entry);
ZipStatus UnzipClose(HUNZIP archive);
