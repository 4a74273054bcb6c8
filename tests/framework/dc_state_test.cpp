// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "framework/Font.h"
#include "framework/ImageDC.h"
#include "framework/RecordingDC.h"

namespace {

// Checks the drawing state a surface starts with and how selecting objects changes it. This helper
// is shared by the image and recording surfaces, so both must begin with the same pen, brush,
// font, colours and origin. A failing ASSERT here leaves only the helper; the calling test goes
// on. The later tests cover restoring defaults, system brushes, stock fonts and font sizes.
void ExpectPaintState(const CDC& dc)
{
    ASSERT_NE(dc.GetCurrentPen(), nullptr);
    EXPECT_EQ(dc.GetCurrentPen()->m_nStyle, PS_SOLID);
    EXPECT_EQ(dc.GetCurrentPen()->m_nWidth, 1);
    EXPECT_EQ(dc.GetCurrentPen()->m_crColor, RGB(0, 0, 0));
    ASSERT_NE(dc.GetCurrentBrush(), nullptr);
    EXPECT_EQ(dc.GetCurrentBrush()->m_kind, CBrush::Solid);
    EXPECT_EQ(dc.GetCurrentBrush()->m_crColor, RGB(255, 255, 255));
    EXPECT_EQ(dc.GetCurrentFont(), AfxGetSystemFont());
    EXPECT_EQ(dc.GetCurrentFont()->GetQFont(), QApplication::font());
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
}

TEST(DcState, NewSurfaceHasTheWindowPaintState)
{
    CImageDC image(4, 4);
    ExpectPaintState(image);
    CRecordingDC recording;
    ExpectPaintState(recording);
}

TEST(DcState, SelectObjectReturnsThePreviousAndNullRestoresTheDefault)
{
    CRecordingDC dc;
    CPen* pDefaultPen = dc.GetCurrentPen();
    CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
    EXPECT_EQ(dc.SelectObject(&pen), pDefaultPen);
    // The cast picks the overload, as a bare nullptr would fit pens, brushes and fonts alike.
    EXPECT_EQ(dc.SelectObject((CPen*)nullptr), &pen);
    EXPECT_EQ(dc.GetCurrentPen(), pDefaultPen);

    CBrush* pDefaultBrush = dc.GetCurrentBrush();
    EXPECT_EQ(dc.SelectObject(CBrush::GetHalftoneBrush()), pDefaultBrush);
    EXPECT_EQ(dc.SelectObject(pDefaultBrush), CBrush::GetHalftoneBrush());

    CFont font;
    font.CreateFont(-20, nullptr);
    EXPECT_EQ(dc.SelectObject(&font), AfxGetSystemFont());
    EXPECT_EQ(dc.SelectObject((CFont*)nullptr), &font);

    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    // 7 is not a background mode: the call returns 0 and the earlier mode stays, as the next line
    // checks.
    EXPECT_EQ(dc.SetBkMode(7), 0);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.SetTextColor(RGB(9, 9, 9)), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetTextColor(), RGB(9, 9, 9));
}

TEST(DcState, SystemColourBrushesAndStockFonts)
{
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE)->m_crColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_NE(GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    // Indices outside the colour table give null rather than some default brush.
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(1000), nullptr);
    EXPECT_EQ(GetStockFont(SYSTEM_FONT), AfxGetSystemFont());
    ASSERT_NE(GetStockFont(DEFAULT_GUI_FONT), nullptr);
    EXPECT_TRUE(GetStockFont(DEFAULT_GUI_FONT)->IsCreated());
    EXPECT_EQ(GetStockFont(12345), nullptr);
}

TEST(DcState, FontSizes)
{
    CFont em, cell;
    // A negative height sets the size of the em square, so it becomes the pixel size directly.
    ASSERT_TRUE(em.CreateFont(-18, nullptr));
    EXPECT_EQ(em.GetQFont().pixelSize(), 18);
    ASSERT_TRUE(cell.CreateFont(18, nullptr));
    // A positive height is that of the whole cell, so the font must fit within 18 pixels; the
    // lower bound rules out one that is far too small.
    EXPECT_LE(QFontMetrics(cell.GetQFont()).height(), 18);
    EXPECT_GE(QFontMetrics(cell.GetQFont()).height(), 14);
    CFont points;
    // Point sizes are given in tenths: 120 means 12 points.
    ASSERT_TRUE(points.CreatePointFont(120, nullptr));
    EXPECT_EQ(points.GetQFont().pixelSize(), FontPointsToPixels(12.0));
}

}  // namespace
