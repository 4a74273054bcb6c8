// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "framework/Font.h"
#include "framework/ImageDC.h"
#include "framework/TextLayout.h"

namespace {

// Checks CDC::DrawText by drawing on in-memory CImageDC surfaces and reading the pixels back.
// Measure gets a text's size with DT_CALCRECT, InkBox finds what a real draw left behind, and the
// tests compare the two. Expected positions therefore come from the font in use and not from fixed
// pixel numbers. Each test builds its own surfaces, so the tests may run in any order.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

CSize Measure(CDC& dc, const char* psz, UINT nFormat = 0)
{
    // Starting empty at the origin makes the resulting size the text's extent. The corner check
    // catches a measurement that moves the rectangle instead of growing its right and bottom
    // edges.
    CRect rc(0, 0, 0, 0);
    dc.DrawText(psz, -1, &rc, nFormat | DT_CALCRECT);
    EXPECT_EQ(rc.TopLeft(), CPoint(0, 0));
    return rc.Size();
}

// Bounding box of the pixels that are not crBackground; empty when there are none.
CRect InkBox(const CImageDC& dc, COLORREF crBackground)
{
    // Starts inside out, so the first ink pixel replaces all four edges. Right and bottom are
    // exclusive: a single pixel at (3, 4) gives (3, 4, 4, 5). Without ink the rectangle stays
    // inverted and counts as empty.
    CRect rc(1 << 20, 1 << 20, -1, -1);
    for (int y = 0; y < dc.GetImage().height(); ++y)
        for (int x = 0; x < dc.GetImage().width(); ++x)
            if (dc.GetPixel(x, y) != crBackground)
                rc = CRect(std::min(rc.left, x), std::min(rc.top, y), std::max(rc.right, x + 1),
                           std::max(rc.bottom, y + 1));
    return rc.IsRectEmpty() ? CRect() : rc;
}

struct CMeasureCase {
    const char* pszText;
    UINT nFormat;
    const char* pszSame;
    UINT nSameFormat;
};

TEST(DcText, MnemonicPrefixesAreMeasuredAsShown)
{
    CImageDC dc(1, 1);
    // Each pair must measure the same. In "&x&&y" the first '&' is dropped as the prefix of x and
    // "&&" becomes one '&', which leaves "x&y", measured literally with DT_NOPREFIX.
    const CMeasureCase cases[] = {
        {"a&b", 0, "ab", 0},
        {"&&", 0, "&", DT_NOPREFIX},
        {"a&", 0, "a", 0},
        {"&x&&y", 0, "x&y", DT_NOPREFIX},
        {"m&oov", DT_SINGLELINE, "moov", DT_SINGLELINE},
    };
    for (const CMeasureCase& c : cases)
        EXPECT_EQ(Measure(dc, c.pszText, c.nFormat), Measure(dc, c.pszSame, c.nSameFormat)) << c.pszText;
    EXPECT_GT(Measure(dc, "a&b", DT_NOPREFIX).cx, Measure(dc, "ab").cx);
    EXPECT_GT(Measure(dc, "&", DT_NOPREFIX).cx, 0);
}

TEST(DcText, LinesBreakUnlessSingleLine)
{
    CImageDC dc(1, 1);
    const QFontMetrics fm(CTextLayout::PrepareFont(QApplication::font()));
    // A line is ascent plus descent, with no leading between lines, so n lines are exactly n *
    // nLine high.
    const int nLine = fm.ascent() + fm.descent();
    EXPECT_EQ(Measure(dc, "root").cy, nLine);
    EXPECT_EQ(Measure(dc, "ab\ncdefgh"), CSize(Measure(dc, "cdefgh").cx, 2 * nLine));
    // "\r\n" is one break and the lone "\r" another, which makes three lines.
    EXPECT_EQ(Measure(dc, "ab\r\ncd\re").cy, 3 * nLine);
    // The newline adds neither a line nor any width here.
    EXPECT_EQ(Measure(dc, "ab\ncd", DT_SINGLELINE), Measure(dc, "abcd"));
    // Empty text has no line at all, but in single-line mode it still has the height of one.
    EXPECT_EQ(Measure(dc, ""), CSize(0, 0));
    EXPECT_EQ(Measure(dc, "", DT_SINGLELINE), CSize(0, nLine));
}

TEST(DcText, BottomWithoutSingleLineDrawsAtTheTopLeft)
{
    const char* psz = "This File has none box";
    CImageDC dc(300, 120, kWhite);
    const CSize size = Measure(dc, psz);
    CRect rc(0, 0, 300, 120);
    // DT_BOTTOM acts only together with DT_SINGLELINE. The return value is the text's height, not
    // the 120 of the rectangle.
    EXPECT_EQ(dc.DrawText(psz, -1, &rc, DT_BOTTOM), size.cy);
    CRect rcInk = InkBox(dc, kWhite);
    ASSERT_FALSE(rcInk.IsRectEmpty());
    EXPECT_GE(rcInk.left, 0);
    EXPECT_LE(rcInk.right, size.cx);
    EXPECT_LE(rcInk.bottom, size.cy);
    EXPECT_LT(rcInk.left, 3);

    CImageDC dcSingle(300, 120, kWhite);
    dcSingle.DrawText(psz, -1, &rc, DT_BOTTOM | DT_SINGLELINE);
    EXPECT_GE(InkBox(dcSingle, kWhite).top, 120 - size.cy);
}

TEST(DcText, OpaqueBackgroundFillsTheTextCellsOnly)
{
    CImageDC dc(200, 60, kWhite);
    dc.SetBkColor(kRed);
    CRect rc(10, 10, 200, 60);
    dc.DrawText("Hi\nthere", -1, &rc, 0);
    const CSize sizeHi = Measure(dc, "Hi");
    const CSize sizeThere = Measure(dc, "there");
    int nRed = 0, nBlack = 0;
    for (int y = 10; y < 10 + sizeHi.cy; ++y)
        for (int x = 10; x < 10 + sizeHi.cx; ++x) {
            COLORREF cr = dc.GetPixel(x, y);
            // Only the two pure colours may occur in the cell, so a blended glyph edge fails here
            // too.
            EXPECT_TRUE(cr == kRed || cr == kBlack) << x << "," << y;
            nRed += cr == kRed;
            nBlack += cr == kBlack;
        }
    EXPECT_GT(nRed, 0);
    EXPECT_GT(nBlack, 0);
    // The fill ends at the wider line and at the bottom of the second one, not at the edges of rc.
    EXPECT_EQ(InkBox(dc, kWhite),
              CRect(10, 10, 10 + std::max(sizeHi.cx, sizeThere.cx), 10 + 2 * sizeHi.cy));

    CImageDC dcClear(200, 60, kWhite);
    dcClear.SetBkColor(kRed);
    dcClear.SetBkMode(TRANSPARENT);
    dcClear.DrawText("Hi", -1, &rc, 0);
    EXPECT_FALSE(InkBox(dcClear, kWhite).IsRectEmpty());
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_NE(dcClear.GetPixel(x, y), kRed);
}

TEST(DcText, PrefixUnderlinesTheNextCharacter)
{
    CFont font;
    font.CreateFont(-20, nullptr);
    auto draw = [&](const char* psz, UINT nFormat) {
        auto pDC = std::make_unique<CImageDC>(80, 40, kWhite);
        pDC->SelectObject(&font);
        CRect rc(0, 0, 80, 40);
        pDC->DrawText(psz, -1, &rc, nFormat);
        return pDC;
    };
    auto pPlain = draw("Wm", 0);
    auto pPrefixed = draw("&Wm", 0);
    // Fatal, because the loop below would pass without checking anything if the images were equal.
    ASSERT_NE(pPlain->GetImage(), pPrefixed->GetImage());
    // Only pixels below the baseline, under the first character, change.
    const QFontMetrics fm(CTextLayout::PrepareFont(font.GetQFont()));
    const int nW = fm.horizontalAdvance(QStringLiteral("W"));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            if (pPlain->GetPixel(x, y) != pPrefixed->GetPixel(x, y)) {
                // The text starts at row 0, so row ascent() is the first one below the baseline.
                EXPECT_GE(y, fm.ascent());
                EXPECT_LT(x, nW);
                EXPECT_EQ(pPrefixed->GetPixel(x, y), kBlack);
            }
    EXPECT_EQ(draw("a&&b", 0)->GetImage(), draw("a&b", DT_NOPREFIX)->GetImage());
}

TEST(DcText, ClippedToTheRectangleUnlessNoClip)
{
    CImageDC dc(100, 40, kWhite);
    CRect rc(0, 0, 10, 40);
    dc.DrawText("WWWWWW", -1, &rc, 0);
    EXPECT_LE(InkBox(dc, kWhite).right, 10);
    // Drawn over the first text, whose ink ends by column 10, so ink further right can only come
    // from this call.
    dc.DrawText("WWWWWW", -1, &rc, DT_NOCLIP);
    EXPECT_GT(InkBox(dc, kWhite).right, 10);
}

}  // namespace
