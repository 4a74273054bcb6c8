// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "framework/ImageDC.h"
#include "tests/framework/PixelCount.h"

namespace {

// Checks which pixels Rectangle paints for different pens and brushes. Right and bottom
// coordinates are exclusive, and the tests prove it by reading corners and neighbours, then
// counting pixels by colour so that stray ones are noticed too.
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);


struct CPixelCase {
    int x, y;
    COLORREF cr;
};

TEST(DcRectangle, OutlineCoversLeftToRightMinusOneAndFillsInside)
{
    // Two spare columns and rows leave room to see that nothing is painted past the edge.
    CImageDC dc(402, 302, kGrey);
    dc.Rectangle(0, 0, 400, 300);
    const CPixelCase cases[] = {
        {0, 0, kBlack},     {399, 0, kBlack},   {0, 299, kBlack},   {399, 299, kBlack},
        {200, 0, kBlack},   {0, 150, kBlack},   {399, 150, kBlack}, {200, 299, kBlack},
        {1, 1, kWhite},     {398, 298, kWhite}, {200, 150, kWhite},
        {400, 0, kGrey},    {400, 299, kGrey},  {0, 300, kGrey},    {399, 300, kGrey},
        {400, 300, kGrey},  {401, 301, kGrey},
    };
    for (const CPixelCase& c : cases)
        EXPECT_EQ(dc.GetPixel(c.x, c.y), c.cr) << c.x << "," << c.y;
    // Two full rows of 400 plus two columns of 298, as the rows already hold the corners.
    EXPECT_EQ(CountPixels(dc, kBlack), 2 * 400 + 2 * 298);
    EXPECT_EQ(CountPixels(dc, kWhite), 398 * 298);
}

TEST(DcRectangle, NullPenFillsOnePixelLessAtRightAndBottom)
{
    CImageDC dc(12, 12, kGrey);
    CPen pen(PS_NULL, 1, kBlack);
    dc.SelectObject(&pen);
    dc.Rectangle(2, 3, 10, 9);
    EXPECT_EQ(dc.GetPixel(2, 3), kWhite);
    EXPECT_EQ(dc.GetPixel(8, 7), kWhite);
    EXPECT_EQ(dc.GetPixel(9, 7), kGrey);
    EXPECT_EQ(dc.GetPixel(8, 8), kGrey);
    // Columns 2 to 8 and rows 3 to 7 are filled.
    EXPECT_EQ(CountPixels(dc, kWhite), 7 * 5);
}

TEST(DcRectangle, NullBrushKeepsInsideAndBrushColourFillsIt)
{
    CImageDC dc(10, 10, kGrey);
    dc.SelectObject(CBrush::GetNullBrush());
    dc.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(dc.GetPixel(5, 5), kGrey);
    // Four sides of 10 share four corners: 40 - 4 = 36.
    EXPECT_EQ(CountPixels(dc, kBlack), 36);

    CBrush brush(RGB(255, 0, 0));
    dc.SelectObject(&brush);
    dc.Rectangle(2, 2, 6, 6);
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 0, 0));
    // The outline covers 2 to 5, so only 3 and 4 are inside.
    EXPECT_EQ(dc.GetPixel(5, 5), kBlack);
    EXPECT_EQ(dc.GetPixel(6, 6), kGrey);
}

}  // namespace
