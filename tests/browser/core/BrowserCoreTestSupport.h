#pragma once
// Fixture documents and records for the browser model tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Glyphard/library/FontInfo.h"
#include "common/xml/XmlNode.h"

namespace browser_test {

inline std::unique_ptr<common::XmlNode> Parse(const std::wstring& text) {
    auto root = std::make_unique<common::XmlNode>();
    common::XmlParseOptions options;
    // A failed parse marks the test as failed but does not stop it; the caller still gets a node.
    EXPECT_NE(root->Load(text.c_str(), options), nullptr) << "fixture does not parse";
    return root;
}

inline glyphard::library::_FontInfo Font(std::wstring face, std::wstring kind, std::wstring active = L"0",
                      std::wstring package = L"P", std::wstring group = L"G") {
    glyphard::library::_FontInfo font;
    font.GroupName = std::move(group);
    // Compared through the field, because group has already been moved from.
    font.IsLocalPackage = font.GroupName == glyphard::library::kLocalPackageGroup;
    font.PACKAGENAME = std::move(package);
    font.FONTNAME = std::move(face);
    font.KIND = std::move(kind);
    font.ACTIVE = std::move(active);
    // Only the spellings OTF and otf give .otf; any other kind, such as Otf, gives .ttf.
    font.FILENAME = font.FONTNAME + (font.KIND == L"OTF" || font.KIND == L"otf" ? L".otf" : L".ttf");
    return font;
}

// A second font with the same key replaces the first, so fixtures need distinct keys to count
// separately.
inline void Put(glyphard::library::FontMap& map, const glyphard::library::_FontInfo& font) { map.insert_or_assign(glyphard::library::MakeFontKey(font), font); }

}  // namespace browser_test
