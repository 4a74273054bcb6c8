// SPDX-License-Identifier: Apache-2.0
// The hex pane's layout: rows of 16 bytes (8 when 16 do not fit), offsets as
// wide as the file needs, hex and text columns, and which bytes of a row a
// highlighted range covers.
#include <gtest/gtest.h>

#include "treebar/HexLayout.h"

namespace {
const CSize kChar(7, 14);
}

TEST(HexLayout, RowsOfSixteenWithTheHalvesApartAndTheTextAfter)
{
    CHexLayout layout(0x20, 40, kChar);
    EXPECT_EQ(layout.GetBytesPerRow(), 16);
    EXPECT_EQ(layout.GetRowCount(), 3);
    // "00000020  00 01 02 03 04 05 06 07  08 ...  0F  text": offset, two
    // spaces, three cells a byte, one more after the eighth, two before the text.
    EXPECT_EQ(layout.HexColumn(0), 10);
    EXPECT_EQ(layout.HexColumn(7), 31);
    EXPECT_EQ(layout.HexColumn(8), 35);
    EXPECT_EQ(layout.HexColumn(15), 56);
    EXPECT_EQ(layout.TextColumn(0), 60);
    EXPECT_EQ(layout.GetRowChars(), 76);
    EXPECT_EQ(layout.GetRowWidth(), 2 * CHexLayout::kMargin + 76 * 7);
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i) bytes[i] = (unsigned char)(0xF0 + i);
    EXPECT_EQ(layout.HexText(bytes, 16), "F0 F1 F2 F3 F4 F5 F6 F7  F8 F9 FA FB FC FD FE FF");
    EXPECT_EQ(layout.OffsetText(0), "00000020");
    EXPECT_EQ(layout.OffsetText(2), "00000040");
}

TEST(HexLayout, ANarrowRowHasEightBytesAndNoGap)
{
    CHexLayout layout(0, 40, kChar, CHexLayout::kNarrowRow);
    EXPECT_EQ(layout.GetBytesPerRow(), 8);
    EXPECT_EQ(layout.GetRowCount(), 5);
    EXPECT_EQ(layout.HexColumn(7) - layout.HexColumn(6), 3);
    EXPECT_EQ(layout.TextColumn(0), layout.HexColumn(7) + 4);
    const unsigned char bytes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(layout.HexText(bytes, 8), "00 01 02 03 04 05 06 07");
}

TEST(HexLayout, SixteenBytesARowWhenTheyFitElseEight)
{
    int nWide = CHexLayout(0, 100, kChar).GetRowWidth();
    EXPECT_EQ(CHexLayout::Fitting(0, 100, kChar, nWide).GetBytesPerRow(), 16);
    EXPECT_EQ(CHexLayout::Fitting(0, 100, kChar, nWide - 1).GetBytesPerRow(), 8);
    EXPECT_EQ(CHexLayout::Fitting(0, 100, kChar, 10).GetBytesPerRow(), 8);
}

TEST(HexLayout, OffsetsPastThirtyTwoBitsGetMoreDigits)
{
    struct Case {
        int64_t nBase, nCount;
        int nDigits;
        const char* pszFirst;
    };
    const Case cases[] = {
        {0, 16, 8, "00000000"},
        {0xFFFFFFF0, 16, 8, "FFFFFFF0"},
        {0xFFFFFFF0, 17, 9, "0FFFFFFF0"},
        {0x123456789AB, 8, 11, "123456789AB"},
    };
    for (const Case& c : cases) {
        CHexLayout layout(c.nBase, c.nCount, kChar);
        EXPECT_EQ(layout.GetOffsetDigits(), c.nDigits) << c.pszFirst;
        EXPECT_EQ(layout.OffsetText(0), c.pszFirst);
        EXPECT_EQ(layout.HexColumn(0), c.nDigits + 2);
    }
}

TEST(HexLayout, TextShowsPrintableBytesAndDotsForTheRest)
{
    const unsigned char bytes[] = {'m', 'o', 'o', 'v', 0x00, 0x1F, ' ', 0x7E, 0x7F, 0xC8};
    EXPECT_EQ(CHexLayout::PrintText(bytes, 10), "moov.. ~..");
}

TEST(HexLayout, ARangeCoversTheBytesOfEachRowItReaches)
{
    CHexLayout layout(100, 40, kChar);   // rows at 100, 116 and 132 (8 bytes)
    struct Case {
        int64_t nOffset, nSize, nRow;
        bool bIn;
        int nFirst, nLast;
    };
    const Case cases[] = {
        {100, 8, 0, true, 0, 7},     // a header
        {114, 4, 0, true, 14, 15},   // across a row's end
        {114, 4, 1, true, 0, 1},
        {114, 4, 2, false, 0, 0},
        {130, 100, 2, true, 0, 7},   // past the bytes shown
        {90, 20, 0, true, 0, 9},     // from before them
        {100, 0, 0, false, 0, 0},    // nothing
        {140, 4, 2, false, 0, 0},    // after them
        {100, 4, 3, false, 0, 0},    // no such row
    };
    for (const Case& c : cases) {
        int nFirst = -1, nLast = -1;
        bool bIn = layout.SpanInRow(c.nRow, c.nOffset, c.nSize, &nFirst, &nLast);
        EXPECT_EQ(bIn, c.bIn) << c.nOffset << "+" << c.nSize << " row " << c.nRow;
        if (bIn && c.bIn) {
            EXPECT_EQ(nFirst, c.nFirst) << c.nOffset << "+" << c.nSize << " row " << c.nRow;
            EXPECT_EQ(nLast, c.nLast) << c.nOffset << "+" << c.nSize << " row " << c.nRow;
        }
    }
    EXPECT_EQ(layout.RowOf(99), -1);
    EXPECT_EQ(layout.RowOf(100), 0);
    EXPECT_EQ(layout.RowOf(139), 2);
    EXPECT_EQ(layout.RowOf(140), -1);
}

TEST(HexLayout, HighlightRectanglesCoverTheirCells)
{
    CHexLayout layout(0, 32, kChar);
    // Bytes 2 to 9: from byte 2's first digit to byte 9's last, the gap included.
    CRect rcHex = layout.HexRect(30, 2, 9);
    EXPECT_EQ(rcHex, CRect(CHexLayout::kMargin + layout.HexColumn(2) * 7, 30,
                           CHexLayout::kMargin + (layout.HexColumn(9) + 2) * 7, 44));
    CRect rcText = layout.TextRect(30, 2, 9);
    EXPECT_EQ(rcText.Width(), 8 * 7);
    EXPECT_EQ(rcText.left, CHexLayout::kMargin + layout.TextColumn(2) * 7);
}
