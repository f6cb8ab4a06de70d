#pragma once
// The package document ("Package.dat"): created empty, extended by a package file with all its
// fonts, and asked whether a package is listed. Every write replaces the file atomically.

#include <string>
#include <string_view>

class MarkupNavigator;
struct PackageRecord;

enum class PackageAddResult {
    Added,
    PackageFileMissing,
    PackageFileUnreadable,  // not a document: nothing to install
    DocumentUnreadable,     // the package document exists but cannot be read (locked): left alone
    DocumentNotWritten,
    TextNotKept,  // the document cannot keep some text of a package exactly: nothing written
};

// A document with the root "hanva", an empty "Date" and an empty "PackageList".
bool WriteEmptyPackageDocument(const std::wstring& documentPath);

// Adds the package of the package file as the last "Package" of the document, with the user ID
// and every font ACTIVE "1" (register all) or "0". A package listed with the same code (any
// letter case) is replaced; the others are kept in their order, without "UserId". A missing
// document counts as empty; one that does not decode is kept as "<document>.bad" and then
// counts as empty; one that cannot be read at all fails the call and stays as it is. Nothing is
// written unless the new document reads back with every field of every package as meant.
PackageAddResult AddPackageToDocument(const std::wstring& documentPath, const std::wstring& packagePath,
                                      const std::wstring& userId, bool registerAll);

// The stored bytes (the encoded form the file holds) of the new document, from the old one
// (empty when there is none) and the package to add. False, and no bytes, when they do not read
// back with every field of every listed package as meant: the stored form cannot keep some of
// its text (a character code page 949 lacks, a value that is only white space).
bool StoreNewPackageDocument(MarkupNavigator& oldDocument, const PackageRecord& added, const std::wstring& userId,
                             std::string& bytes);

// True when the document lists a package whose code, with blanks trimmed, equals `code` with
// blanks trimmed, without regard to letter case.
bool IsPackageListed(const std::wstring& documentPath, std::wstring_view code);

// The suffix of the copy a damaged package document is kept in before it is replaced.
inline constexpr wchar_t kDamagedDocumentSuffix[] = L".bad";

// The text of the package file's first root child named `element` (empty when there is none).
// False, `value` untouched, when the file is missing or is not a document.
bool ReadPackageFileField(const std::wstring& packagePath, std::wstring_view element, std::wstring& value);
