#pragma once
// The exported interface of GlyphardDll.dll: C calling convention, undecorated names. Text
// arguments and results are NUL-terminated UTF-16, except for Read_NAME, whose arguments are
// byte strings. Relative paths are taken from the process's current folder. No export throws;
// failures are results.

#include <cstddef>

// Out buffers of the package file accessors receive at most this many characters, the NUL
// included; a longer value is cut. Callers pass buffers at least this large.
constexpr std::size_t kPackageFieldCapacity = 1024;
// Read_NAME refuses a "name" table longer than a valid one can be (a format 1 header with 65,535
// name records and 65,535 language-tag records: 1,048,568 bytes) or than its file; a buffer of
// this size plus one byte holds every table it returns.
constexpr std::size_t kLargestNameTable = 8 + 65535 * (12 + 4);
// Package_XML_Process's error when the document cannot keep the package's text (the system's
// ERROR_NO_UNICODE_TRANSLATION, "no mapping for the Unicode character").
constexpr unsigned long kPackageTextNotKept = 1113;

extern "C" {

// Package document (Package.dat).
void __cdecl CreatePackage(const wchar_t* documentPath);
// Non-zero when the package of the package file was added to the document. On 0 the document is
// as it was, and GetLastError tells why: kPackageTextNotKept when the package holds text the
// document cannot keep exactly (a value of white space alone, a character outside code page 949),
// ERROR_FILE_NOT_FOUND, ERROR_INVALID_DATA (not a package file), ERROR_READ_FAULT or
// ERROR_WRITE_FAULT (the document could not be read or written).
int __cdecl Package_XML_Process(const wchar_t* userId, const wchar_t* documentPath, const wchar_t* packagePath,
                                int registerAll);
// Copies the picture to "<programFolder>\images\package_<code>.bmp"; 1 when it was copied.
int __cdecl Package_ImageCopy(const wchar_t* sourcePicture, const wchar_t* packageCode, const wchar_t* programFolder);
unsigned char __cdecl FindPackage(const wchar_t* documentPath, const wchar_t* packageCode);

// Package file (Package.pck) fields; 1 when the file could be read (a missing field is empty).
unsigned char __cdecl GetPackageCode(const wchar_t* packagePath, wchar_t* out);
unsigned char __cdecl GetPackageName(const wchar_t* packagePath, wchar_t* out);
unsigned char __cdecl GetPackageImage1(const wchar_t* packagePath, wchar_t* out);
unsigned char __cdecl GetPackageImage2(const wchar_t* packagePath, wchar_t* out);
unsigned char __cdecl GetInstallURL(const wchar_t* packagePath, wchar_t* out);
// The text stays valid until the next call of GetUnInstallURL in the process.
const wchar_t* __cdecl GetUnInstallURL(const wchar_t* packagePath);

// Font files. Read_NAME: the path in the system code page; 0 with the table and one zero byte
// in `out`, or -1.
int __cdecl Read_NAME(const char* fontPath, char* out);
unsigned char __cdecl AddFontEx(const wchar_t* fontPath);

// The system.
int __cdecl GetOSVersion();
int __cdecl GetProcessorType();
int __cdecl isOnline();

}  // extern "C"
