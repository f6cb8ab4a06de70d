#pragma once
// A generated account catalogue (root, GROUPLIST, GROUP, PACKAGE, FONTLIST, FONTFILE) for
// benchmarks that load, search or save a library of realistic size. The text is laid out as
// the XML writer lays it out (CR LF and tabs) and mixes Latin and Korean names.

#include <string>

struct CatalogueShape {
    int fonts = 20000;    // FONTFILE elements in the whole document
    int packages = 200;   // PACKAGE elements, spread evenly over the groups
    int groups = 10;      // GROUP elements
};

// Deterministic: the same shape always gives the same text. Counts below 1 are taken as 1.
std::wstring MakeCatalogueXml(const CatalogueShape& shape = {});
std::wstring MakeCatalogueXml(int fonts, int packages, int groups);

// The same document as UTF-8 bytes (for libraries that parse UTF-8).
std::string MakeCatalogueXmlUtf8(const CatalogueShape& shape = {});
std::string MakeCatalogueXmlUtf8(int fonts, int packages, int groups);

// UTF-16 code units (held in wchar_t of any width) to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const std::wstring& text);
