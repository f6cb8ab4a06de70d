// The font list's store of row texts: rows stay whole while others are added and rewritten.
#include <gtest/gtest.h>

#include <string>

#include "Glyphard/browser/model/RowTexts.h"

namespace {

// Row 0 is added first and checked last, so its text must survive each move of the buffer.
TEST(RowTextsTest, RowsKeepTheirTextsWhileTheBufferGrowsAndRowsAreRewritten) {
    RowTexts texts(3);
    texts.Add({L"", L"Face 0", L"TTF"});
    // Enough rows that the shared buffer moves more than once.
    for (int n = 1; n < 500; ++n) texts.Add({L"", L"Face " + std::to_wstring(n), L"OTF"});
    // The new text has 9 characters where "Face 7" had 6, so rows 6 and 8 are checked to show that
    // the longer text did not spill into its neighbours.
    texts.Replace(7, {L"", L"나눔고딕 Bold", L"OTF"});
    // The rows are 0 to 499, so 500 is one past the end. The call must neither write nor add a
    // row; Rows() is still 500 below.
    texts.Replace(500, {L"", L"no such row"});

    // A row or column out of range, including column -1, reads as empty text.
    struct Case {
        std::size_t row;
        int column;
        std::wstring expected;
    } cases[] = {
        {0, 1, L"Face 0"},          {0, 2, L"TTF"},  {499, 1, L"Face 499"}, {7, 1, L"나눔고딕 Bold"},
        {6, 1, L"Face 6"},          {8, 1, L"Face 8"}, {0, 0, L""},          {0, 3, L""},
        {0, -1, L""},               {500, 1, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(texts.Text(c.row, c.column)), c.expected) << c.row << "," << c.column;
    }
    EXPECT_EQ(texts.Rows(), 500u);
}

// The column count given to the constructor decides: a short row is filled up with empty texts,
// and a third text in a two-column store is dropped.
TEST(RowTextsTest, MissingColumnsAreEmptyExtraOnesIgnoredAndClearEmptiesAll) {
    RowTexts texts(2);
    texts.Add({L"only"});
    texts.Add({L"a", L"b", L"dropped"});
    EXPECT_EQ(std::wstring(texts.Text(0, 0)), L"only");
    EXPECT_EQ(std::wstring(texts.Text(0, 1)), L"");
    EXPECT_EQ(std::wstring(texts.Text(1, 1)), L"b");
    texts.Clear();
    EXPECT_EQ(texts.Rows(), 0u);
    // Add returns the index of the new row, and after Clear the numbering starts again at 0.
    EXPECT_EQ(texts.Add({L"again", L"x"}), 0u);
    EXPECT_EQ(std::wstring(texts.Text(0, 0)), L"again");
}

}  // namespace
