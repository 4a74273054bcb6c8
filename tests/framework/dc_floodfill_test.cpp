// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "framework/ImageDC.h"
#include "tests/framework/PixelCount.h"

namespace {

// Checks the flood fill that spreads from a start point until it meets a border colour. The
// fixture prepares one small drawing and selects a red brush, so the tests can measure a fill by
// counting red pixels. They cover starts inside and outside the outline, starts that must fail,
// and the limits set by clip and origin. A last test uses a large maze of its own.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);


// A white image with a closed black outline (2, 2)-(12, 10) and a black dot inside.
struct DcFloodFill : ::testing::Test {
    CImageDC dc{16, 14, kWhite};
    CBrush brushRed{kRed};
    void SetUp() override
    {
        // The null brush keeps Rectangle from painting the inside; red is selected last so that
        // the fills use it.
        dc.SelectObject(CBrush::GetNullBrush());
        dc.Rectangle(2, 2, 12, 10);
        dc.SetPixel(6, 5, kBlack);
        dc.SelectObject(&brushRed);
    }
};

TEST_F(DcFloodFill, StopsAtTheBorderColour)
{
    EXPECT_TRUE(dc.FloodFill(4, 4, kBlack));
    // The outline takes x 2 to 11 and y 2 to 9, leaving 8 by 6 pixels inside, less the black dot.
    EXPECT_EQ(CountPixels(dc, kRed), 8 * 6 - 1);
    EXPECT_EQ(dc.GetPixel(3, 3), kRed);
    EXPECT_EQ(dc.GetPixel(10, 8), kRed);
    EXPECT_EQ(dc.GetPixel(6, 5), kBlack);
    EXPECT_EQ(dc.GetPixel(1, 1), kWhite);
    EXPECT_EQ(dc.GetPixel(13, 12), kWhite);
}

TEST_F(DcFloodFill, FillsAroundTheOutlineFromOutside)
{
    EXPECT_TRUE(dc.FloodFill(0, 0, kBlack));
    EXPECT_EQ(CountPixels(dc, kRed), 16 * 14 - 10 * 8);
    EXPECT_EQ(dc.GetPixel(3, 3), kWhite);
}

TEST_F(DcFloodFill, DoesNothingOnTheBorderColourOrOutsideTheClip)
{
    const QImage before = dc.GetImage().copy();
    EXPECT_FALSE(dc.FloodFill(2, 2, kBlack));
    // Here the start pixel is white, which is itself the border colour, so there is nothing to
    // fill.
    EXPECT_FALSE(dc.FloodFill(0, 0, kWhite));
    EXPECT_FALSE(dc.FloodFill(-1, 0, kBlack));
    CRect rcClip(3, 3, 6, 6);
    dc.IntersectClipRect(&rcClip);
    EXPECT_FALSE(dc.FloodFill(8, 8, kBlack));
    EXPECT_EQ(dc.GetImage(), before);
}

TEST_F(DcFloodFill, StaysInsideTheClipAndFollowsTheViewportOrigin)
{
    CRect rcClip(3, 3, 6, 6);
    dc.IntersectClipRect(&rcClip);
    dc.SetViewportOrg(1, 1);
    EXPECT_TRUE(dc.FloodFill(3, 3, kBlack));  // device (4, 4)
    // The clip holds x and y from 3 to 5, nine pixels, and the dot at (6, 5) lies outside it.
    EXPECT_EQ(CountPixels(dc, kRed), 9);
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(3, 3), kRed);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(dc.GetPixel(6, 6), kWhite);
}

TEST(DcFloodFillLarge, FillsAWholeSpiralWithoutRecursion)
{
    // A serpentine corridor one pixel wide visits every row: deep for a
    // recursive fill, routine for a scan-line one.
    const int n = 1001;
    CImageDC dc(n, n, kWhite);
    for (int y = 1; y < n; y += 2) {
        // Walls alternate between a gap in the last column and one in the first. The last wall, y
        // = 999, has its gap at the left, so the bottom right pixel is the far end of the
        // corridor.
        CRect rc(y % 4 == 1 ? 0 : 1, y, y % 4 == 1 ? n - 1 : n, y + 1);
        dc.FillSolidRect(&rc, kBlack);
    }
    CBrush brush(kRed);
    dc.SelectObject(&brush);
    EXPECT_TRUE(dc.FloodFill(0, 0, kBlack));
    EXPECT_EQ(dc.GetPixel(n - 1, n - 1), kRed);
    EXPECT_EQ(CountPixels(dc, kWhite), 0);
}

}  // namespace
