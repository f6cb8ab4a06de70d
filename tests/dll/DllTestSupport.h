#pragma once
// Helpers of the GlyphardDll tests: package files and documents written from fixture text in the
// stored form, read back through the core reader, and looked at element by element.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "common/codec/StoredDocument.h"
#include "common/codec/SymbolCodec.h"
#include "common/io/FileSystem.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

namespace dll_test {

inline void WriteStoredDocument(const std::wstring& path, const std::wstring& text) {
    common::XmlNode root;
    common::XmlParseOptions options;
    ASSERT_NE(root.Load(text.c_str(), options), nullptr) << "fixture does not parse";
    ASSERT_TRUE(common::XML_Save(path, root));
}

// A package file as other tools write it: the text exactly as given (a backslash is a
// backslash), in code page 949 and the symbol code, with the terminating NUL.
inline void WritePackageFileText(const std::wstring& path, const std::wstring& text) {
    const std::string bytes = common::WideToCp949(text);
    std::string symbols;
    ASSERT_TRUE(common::Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), symbols));
    symbols.push_back('\0');
    ASSERT_TRUE(common::WriteFileAtomic(path, symbols));
}

// The document as the main program reads it; null when it does not load.
inline std::unique_ptr<common::XmlNode> ReadStoredDocument(const std::wstring& path) {
    auto root = std::make_unique<common::XmlNode>();
    if (!common::XML_Load(path, *root)) return nullptr;
    return root;
}

// The first element reached by following the names (any letter case); null when a step is missing.
inline const common::XmlNode* Find(const common::XmlNode* node, std::initializer_list<std::wstring_view> path) {
    for (std::wstring_view name : path) {
        if (node == nullptr) return nullptr;
        node = common::XmlFindChild(node, name);
    }
    return node;
}

inline std::vector<std::wstring> ChildNames(const common::XmlNode* node) {
    std::vector<std::wstring> names;
    if (node == nullptr) return names;
    for (const auto& child : node->children) names.emplace_back(child->name);
    return names;
}

inline bool SameNameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    auto fold = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// Every child named `name` (any letter case), in order.
inline std::vector<const common::XmlNode*> ChildrenNamed(const common::XmlNode* node, std::wstring_view name) {
    std::vector<const common::XmlNode*> found;
    if (node == nullptr) return found;
    for (const auto& child : node->children) {
        if (SameNameIgnoringCase(std::wstring(child->name), name)) found.push_back(&*child);
    }
    return found;
}

// The packages of a package document, in order.
inline std::vector<const common::XmlNode*> ListedPackages(const common::XmlNode& document) {
    return ChildrenNamed(Find(&document, {L"PackageList"}), L"Package");
}

inline std::wstring Value(const common::XmlNode* node, std::wstring_view child) { return common::XmlGetChildValue(node, child); }

// One field of every font of a package element, in order.
inline std::vector<std::wstring> FontValues(const common::XmlNode* package, std::wstring_view field) {
    std::vector<std::wstring> values;
    for (const common::XmlNode* font : ChildrenNamed(Find(package, {L"FontList"}), L"FontFile")) values.push_back(Value(font, field));
    return values;
}

// A package file as publishers write it: the font fields spelled "Version", "filesize",
// "BuyDate"; with `lowerCase` every font element name is lower case.
inline std::wstring PackageFileText(std::wstring_view code, std::wstring_view name,
                                    std::initializer_list<std::wstring_view> fontFiles, bool lowerCase = false) {
    std::wstring text = L"<PackageInfo><PackageName>" + std::wstring(name) + L"</PackageName><PackageCode>" +
                        std::wstring(code) +
                        L"</PackageCode><Company>한바라</Company><ImageFile>picture.bmp</ImageFile>"
                        L"<ImageFile2>picture366.bmp</ImageFile2><InstallDate>2026-12-15</InstallDate>"
                        L"<InstallURL>http://fonts.example/install</InstallURL>"
                        L"<UNInstallURL>http://fonts.example/uninstall</UNInstallURL>"
                        L"<SampleText>다람쥐 헌 쳇바퀴에 타고파 &amp; more</SampleText><FontList>";
    for (std::wstring_view file : fontFiles) {
        const std::wstring f(file);
        std::wstring font = L"<FontFile><FILENAME>" + f + L"</FILENAME><FONTNAME>" + f +
                            L" 글꼴</FONTNAME><Version>1.10</Version><filesize>2048</filesize>"
                            L"<BuyDate>2026-01-02</BuyDate><Kind>TTF</Kind><FILEPATH>fonts/" + f +
                            L"</FILEPATH></FontFile>";
        if (lowerCase) {
            for (const wchar_t* upper : {L"FontFile", L"FILENAME", L"FONTNAME", L"Version", L"BuyDate", L"Kind",
                                         L"FILEPATH"}) {
                std::wstring lower(upper);
                for (wchar_t& c : lower) c = static_cast<wchar_t>(c >= L'A' && c <= L'Z' ? c + 32 : c);
                for (std::size_t at = font.find(upper); at != std::wstring::npos; at = font.find(upper, at))
                    font.replace(at, lower.size(), lower);
            }
        }
        text += font;
    }
    return text + L"</FontList></PackageInfo>";
}

}  // namespace dll_test
