// SPDX-License-Identifier: Apache-2.0
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "framework/ImageDC.h"

namespace {

// Checks the framed shapes of the image surface: two-colour rectangles, raised and sunken edges,
// and caption buttons. The tests draw on a plain background and read back corners, sides and
// neighbouring pixels, since the corners show which of two colours wins where sides meet. For the
// buttons, the glyph is collected as a set of black pixels, so its shape can be compared without
// fixing its exact pixels.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(DcFrame, Draw3dRectGivesTheFarCornersToTheSecondColour)
{
    CImageDC dc(8, 7, kWhite);
    CRect rc(1, 1, 6, 5);
    dc.Draw3dRect(&rc, kRed, kBlue);
    EXPECT_EQ(dc.GetPixel(1, 1), kRed);
    EXPECT_EQ(dc.GetPixel(4, 1), kRed);
    EXPECT_EQ(dc.GetPixel(1, 3), kRed);
    EXPECT_EQ(dc.GetPixel(5, 1), kBlue);  // top-right corner
    EXPECT_EQ(dc.GetPixel(1, 4), kBlue);  // bottom-left corner
    EXPECT_EQ(dc.GetPixel(5, 4), kBlue);
    EXPECT_EQ(dc.GetPixel(2, 2), kWhite);
    EXPECT_EQ(dc.GetPixel(6, 1), kWhite);
    EXPECT_EQ(dc.GetPixel(1, 5), kWhite);
    int nRed = 0, nBlue = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) {
            nRed += dc.GetPixel(x, y) == kRed;
            nBlue += dc.GetPixel(x, y) == kBlue;
        }
    // The rectangle covers 5 by 4 pixels. Red gets four pixels of the top row and two of the left
    // column; blue gets the full right column (4) and the other four of the bottom row.
    EXPECT_EQ(nRed, 6);
    EXPECT_EQ(nBlue, 8);
}

// One edge style with the system colour indices expected on its two rings, each one pixel wide.
struct CEdgeCase {
    UINT nEdge;
    int nOuterTopLeft, nOuterBottomRight, nInnerTopLeft, nInnerBottomRight;
};

TEST(DcFrame, DrawEdgeColoursAndAdjust)
{
    const CEdgeCase cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {EDGE_SUNKEN, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (const CEdgeCase& c : cases) {
        CImageDC dc(12, 12, kRed);
        CRect rc(1, 1, 11, 11);
        dc.DrawEdge(&rc, c.nEdge, BF_RECT);
        // Without BF_ADJUST the rectangle is left alone, so the second call below starts from the
        // same place.
        EXPECT_EQ(rc, CRect(1, 1, 11, 11));
        EXPECT_EQ(dc.GetPixel(1, 1), GetSysColor(c.nOuterTopLeft));
        EXPECT_EQ(dc.GetPixel(5, 1), GetSysColor(c.nOuterTopLeft));
        EXPECT_EQ(dc.GetPixel(10, 1), GetSysColor(c.nOuterBottomRight));
        EXPECT_EQ(dc.GetPixel(1, 10), GetSysColor(c.nOuterBottomRight));
        EXPECT_EQ(dc.GetPixel(2, 2), GetSysColor(c.nInnerTopLeft));
        EXPECT_EQ(dc.GetPixel(2, 6), GetSysColor(c.nInnerTopLeft));
        EXPECT_EQ(dc.GetPixel(9, 9), GetSysColor(c.nInnerBottomRight));
        // BF_RECT draws the rings only; the inside keeps the background.
        EXPECT_EQ(dc.GetPixel(3, 3), kRed);
        EXPECT_EQ(dc.GetPixel(0, 0), kRed);
        dc.DrawEdge(&rc, c.nEdge, BF_RECT | BF_ADJUST);
        // Two rings take two pixels from each side: 1 + 2 = 3 and 11 - 2 = 9.
        EXPECT_EQ(rc, CRect(3, 3, 9, 9));
    }
}

// Collects the coordinates of pure black pixels. Pairs sort by x first, which the caller uses to
// find the leftmost column. An edge or face colour of pure black would be counted as glyph too.
std::set<std::pair<int, int>> BlackPixels(const CImageDC& dc)
{
    std::set<std::pair<int, int>> set;
    for (int y = 0; y < dc.GetImage().height(); ++y)
        for (int x = 0; x < dc.GetImage().width(); ++x)
            if (dc.GetPixel(x, y) == RGB(0, 0, 0))
                set.insert({x, y});
    return set;
}

TEST(DcFrame, CaptionButtonsShowTheirGlyphOnARaisedOrSunkenFace)
{
    // Draws one button on a red surface, so that unpainted pixels do not count as black. EXPECT
    // rather than ASSERT is needed because the lambda returns a value, and a failing ASSERT
    // returns nothing.
    auto draw = [](UINT nState) {
        auto pDC = std::make_unique<CImageDC>(11, 11, kRed);
        CRect rc(0, 0, 11, 11);
        EXPECT_TRUE(pDC->DrawFrameControl(&rc, DFC_CAPTION, nState));
        return pDC;
    };
    auto pClose = draw(DFCS_CAPTIONCLOSE);
    auto pMax = draw(DFCS_CAPTIONMAX);
    auto pPushed = draw(DFCS_CAPTIONCLOSE | DFCS_PUSHED);

    EXPECT_EQ(pClose->GetPixel(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(pClose->GetPixel(10, 10), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(pPushed->GetPixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pPushed->GetPixel(10, 10), GetSysColor(COLOR_BTNHIGHLIGHT));

    auto setClose = BlackPixels(*pClose);
    auto setMax = BlackPixels(*pMax);
    EXPECT_GE(setClose.size(), 10u);
    EXPECT_GE(setMax.size(), 10u);
    EXPECT_NE(setClose, setMax);
    // The X is symmetric about the vertical axis of its box.
    int nMinX = setClose.begin()->first, nMaxX = setClose.begin()->first;
    for (const auto& pt : setClose) {
        nMinX = std::min(nMinX, pt.first);
        nMaxX = std::max(nMaxX, pt.first);
    }
    // Mirroring maps x to min + max - x: with columns 3 to 7, column 3 must have a partner in
    // column 7 of the same row.
    for (const auto& pt : setClose)
        EXPECT_TRUE(setClose.count({nMinX + nMaxX - pt.first, pt.second}));
    // Pressed: the same glyph one pixel down and to the right.
    std::set<std::pair<int, int>> setShifted;
    for (const auto& pt : setClose)
        setShifted.insert({pt.first + 1, pt.second + 1});
    EXPECT_EQ(BlackPixels(*pPushed), setShifted);
    // The face between edge and glyph is the button face.
    EXPECT_EQ(pClose->GetPixel(2, 2), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
