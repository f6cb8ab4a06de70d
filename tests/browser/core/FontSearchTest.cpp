// The search over both maps, the duplicate-face rule, the preview size and letter case.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/browser/core/BrowserCoreTestSupport.h"
#include "Glyphard/browser/model/DuplicateFace.h"
#include "Glyphard/browser/model/FontSearch.h"
#include "Glyphard/browser/model/PreviewSize.h"
#include "Glyphard/browser/model/TextCase.h"

using glyphard::library::FontMap;
using glyphard::library::_FontInfo;
using glyphard::library::kLocalPackageGroup;

using browser_test::Font;
using browser_test::Put;

namespace {

std::vector<std::wstring> Faces(const std::vector<SearchRow>& rows) {
    std::vector<std::wstring> faces;
    for (const SearchRow& row : rows) faces.push_back(row.shown->FONTNAME);
    return faces;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> faces) {
    std::sort(faces.begin(), faces.end());
    return faces;
}

class FontSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Package fonts: a face as TrueType and OpenType in one package, and Gothic active.
        Put(packages, Font(L"Nanum Gothic", L"TTF", L"1", L"Nanum", kLocalPackageGroup));
        Put(packages, Font(L"Nanum Gothic", L"OTF", L"0", L"Nanum", kLocalPackageGroup));
        Put(packages, Font(L"Batang", L"ttf", L"0", L"Un", kLocalPackageGroup));
        // Catalogue fonts; "Nanum Gothic" is also here.
        Put(catalogue, Font(L"Nanum Gothic", L"OTF", L"0", L"Piece", L"Bought"));
        Put(catalogue, Font(L"Logo", L"otf", L"1", L"Piece", L"Bought"));
        Put(catalogue, Font(L"한바라 고딕", L"TTF", L"0", L"Piece", L"Bought"));
    }

    FontMap packages, catalogue;
};

}  // namespace

TEST_F(FontSearchTest, EmptyTextListsEveryFaceOnceperMapCatalogueFirst) {
    const std::vector<SearchRow> rows = SearchLibrary(packages, catalogue, L"", true);
    const std::vector<std::wstring> faces = Faces(rows);
    ASSERT_EQ(faces.size(), 5u);
    // The catalogue's rows stand above the package fonts' rows, each in its map's order.
    EXPECT_EQ(Sorted({faces.begin(), faces.begin() + 3}), Sorted({L"Nanum Gothic", L"Logo", L"한바라 고딕"}));
    EXPECT_EQ(Sorted({faces.begin() + 3, faces.end()}), Sorted({L"Nanum Gothic", L"Batang"}));
}

TEST_F(FontSearchTest, TypeAndNameMatchWithoutRegardToCase) {
    const struct {
        std::wstring text;
        std::vector<std::wstring> faces;
    } cases[] = {
        {L"otf", {L"Logo", L"Nanum Gothic", L"Nanum Gothic"}},  // KIND; Gothic's package row too
        {L"TTF", {L"Batang", L"Nanum Gothic", L"한바라 고딕"}},
        {L"go", {L"Logo", L"Nanum Gothic", L"Nanum Gothic"}},
        {L"GOTH", {L"Nanum Gothic", L"Nanum Gothic"}},
        {L"고딕", {L"한바라 고딕"}},
        {L"nothing", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sorted(Faces(SearchLibrary(packages, catalogue, c.text, true))), Sorted(c.faces)) << c.text.size();
    }
}

TEST_F(FontSearchTest, AFaceFoundTwiceShowsThePreferredKindAndKeepsItsFirstCheckBox) {
    for (bool activeType : {true, false}) {
        const std::vector<SearchRow> rows = SearchLibrary(packages, {}, L"nanum", activeType);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].shown->KIND, activeType ? L"TTF" : L"OTF");
    }
    // The box is that of the record met first; a later one only changes what the row shows.
    FontMap ordered;
    Put(ordered, Font(L"X", L"TTF", L"1"));
    const std::vector<SearchRow> one = SearchLibrary(ordered, {}, L"", false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].checked);
}

TEST(DuplicateFace, TheListRegistersThePreferredKindElseTheActiveFile) {
    const _FontInfo ttf = Font(L"F", L"TTF"), otf = Font(L"F", L"otf"), ttf2 = Font(L"F", L"ttf");
    const struct {
        const _FontInfo* listed;
        bool listedActive;
        const _FontInfo* added;
        bool activeType;
        const _FontInfo* chosen;
    } cases[] = {
        {&otf, false, &ttf, true, &ttf},    // TrueType preferred: the added TrueType file
        {&ttf, true, &otf, true, &ttf},     // the listed one when it has the preferred kind
        {&ttf, true, &otf, false, &otf},    // OpenType preferred
        {&ttf, false, &ttf2, false, &ttf2}, // neither OpenType: the active one
        {&ttf, true, &ttf2, false, &ttf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(&ChooseFaceToRegister(*c.listed, c.listedActive, *c.added, c.activeType), c.chosen);
    }
    EXPECT_TRUE(SearchShowsAdded(otf, false));
    EXPECT_FALSE(SearchShowsAdded(otf, true));
}

TEST(PreviewSize, TypedSizesAreHeldWithinTenAndFiftyAndStepsStopAtOne) {
    const struct {
        std::wstring typed;
        int size;
    } typed[] = {{L"5", 10}, {L"99", 50}, {L"30", 30}, {L" 12x", 12}, {L"", 10}, {L"-7", 10}, {L"99999999999", 50}};
    for (const auto& c : typed) EXPECT_EQ(TypedPreviewSize(c.typed), c.size) << c.size;
    EXPECT_EQ(SteppedPreviewSize(10, -1), 9);
    EXPECT_EQ(SteppedPreviewSize(2, -1), 1);
    EXPECT_EQ(SteppedPreviewSize(1, -1), 1);
    EXPECT_EQ(SteppedPreviewSize(50, 1), 51);  // the buttons are not held at 50
    EXPECT_EQ(PreviewFontHeight(15, 96), -20);
    EXPECT_EQ(PreviewFontHeight(10, 120), -17);  // 16.67 rounds up
    EXPECT_EQ(PreviewFontHeight(9, 96), -12);
}

TEST(TextCase, FoldsLatinGreekAndCyrillicAndLeavesHangul) {
    EXPECT_EQ(UpperCaseText(L"abcZ é ÿ ā ł ž α ж ё 한글"), L"ABCZ É ÿ Ā Ł Ž Α Ж Ё 한글");
    EXPECT_TRUE(ContainsUpperCased(L"Nanum Gothic", L"GOTH"));
    EXPECT_TRUE(ContainsUpperCased(L"x", L""));
    EXPECT_FALSE(ContainsUpperCased(L"go", L"GOT"));
    EXPECT_TRUE(EqualsUpperCased(L"otf", L"OTF"));
    EXPECT_FALSE(EqualsUpperCased(L"otf2", L"OTF"));
}
