// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "framework/ImageDC.h"

namespace {

// Checks that painting respects the clip of a small image surface. The tests narrow the clip by
// cutting rectangles out or intersecting with them, paint across the whole image and read pixels
// just inside and outside the limits. The clip belongs to the surface and builds up from call to
// call, so the order of the calls decides each expected result.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(DcClip, ExcludedRectangleIsNotPainted)
{
    CImageDC dc(20, 20, kWhite);
    CRect rcHole(5, 5, 10, 10);
    EXPECT_EQ(dc.ExcludeClipRect(&rcHole), COMPLEXREGION);
    CRect rcAll(0, 0, 20, 20);
    dc.FillSolidRect(&rcAll, kBlue);
    EXPECT_EQ(dc.GetPixel(4, 4), kBlue);
    EXPECT_EQ(dc.GetPixel(5, 5), kWhite);
    EXPECT_EQ(dc.GetPixel(9, 9), kWhite);
    EXPECT_EQ(dc.GetPixel(10, 9), kBlue);
    dc.Rectangle(0, 0, 20, 20);
    EXPECT_EQ(dc.GetPixel(7, 7), kWhite);
    // The default white brush repaints the blue here, which shows that Rectangle did paint around
    // the hole.
    EXPECT_EQ(dc.GetPixel(3, 7), kWhite);
}

TEST(DcClip, IntersectionLimitsAndCombinesWithExclusion)
{
    CImageDC dc(20, 20, kWhite);
    CRect rcKeep(2, 2, 12, 12), rcHole(0, 0, 6, 20);
    EXPECT_EQ(dc.IntersectClipRect(&rcKeep), SIMPLEREGION);
    // Cutting x < 6 from (2, 2)-(12, 12) leaves one rectangle, (6, 2)-(12, 12), so the region
    // stays simple.
    EXPECT_EQ(dc.ExcludeClipRect(&rcHole), SIMPLEREGION);
    CRect rcBox;
    dc.GetClipBox(&rcBox);
    EXPECT_EQ(rcBox, CRect(6, 2, 12, 12));
    dc.SelectObject(CBrush::GetHalftoneBrush());
    dc.PatBlt(0, 0, 20, 20, PATINVERT);
    // The halftone brush inverts pixels whose x + y is odd: 7 + 2 = 9, so white becomes black.
    EXPECT_EQ(dc.GetPixel(7, 2), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 2), kWhite);
    EXPECT_EQ(dc.GetPixel(13, 2), kWhite);
    CRect rcOther(14, 14, 18, 18);
    EXPECT_EQ(dc.IntersectClipRect(&rcOther), NULLREGION);
}

TEST(DcClip, ViewportOriginMovesDrawingButNotEarlierClipping)
{
    CImageDC dc(20, 20, kWhite);
    CRect rcClient(0, 0, 6, 6);
    dc.SetViewportOrg(4, 4);
    dc.IntersectClipRect(&rcClient);  // device (4, 4)-(10, 10)
    // The clip stays on the device pixels it was set with, while the fill below now reaches device
    // (0, 0)-(20, 20).
    dc.SetViewportOrg(5, 5);
    CRect rcAll(-5, -5, 15, 15);
    dc.FillSolidRect(&rcAll, kBlue);
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(4, 4), kBlue);
    EXPECT_EQ(dc.GetPixel(9, 9), kBlue);
    EXPECT_EQ(dc.GetPixel(10, 10), kWhite);
    EXPECT_EQ(dc.GetPixel(3, 3), kWhite);
    dc.SelectClipRect(nullptr);
    dc.SetPixel(19, 19, kBlue);
    EXPECT_EQ(dc.GetPixel(19, 19), kBlue);
}

}  // namespace
