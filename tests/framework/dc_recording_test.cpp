// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "framework/Font.h"
#include "framework/ImageDC.h"
#include "framework/RecordingDC.h"

namespace {

// Checks the surface that keeps a list of drawing calls instead of an image. Each entry holds the
// operation, its rectangle and the pen, brush and font in force at that moment, so selecting
// another brush later does not alter earlier entries. A flood fill's point is stored as a 1 by 1
// rectangle, and PatBlt's width and height become corners: (1, 2) with 3 by 4 gives (1, 2)-(4, 6).
// DrawEdge records the rectangle as passed in, before BF_ADJUST shrinks the caller's copy. The
// later tests cover text measuring.
TEST(DcRecording, RecordsCallsInOrderWithTheirState)
{
    CRecordingDC dc;
    dc.FloodFill(0, 0, RGB(255, 255, 255));
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(CString("root"), &rcText, DT_CALCRECT);
    dc.DrawText(CString("root"), &rcText, DT_BOTTOM);
    CBrush brush(RGB(1, 2, 3));
    dc.SelectObject(&brush);
    dc.Rectangle(0, 0, 400, 300);
    CRect rcEdge(5, 5, 16, 16);
    dc.DrawEdge(&rcEdge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    dc.SelectObject(CBrush::GetHalftoneBrush());
    dc.PatBlt(1, 2, 3, 4, PATINVERT);

    const auto& calls = dc.GetCalls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].m_op, DCOp::FloodFill);
    EXPECT_EQ(calls[0].m_rc, CRect(0, 0, 1, 1));
    EXPECT_EQ(calls[0].m_crFirst, RGB(255, 255, 255));
    EXPECT_EQ(calls[1].m_op, DCOp::DrawText);
    EXPECT_EQ(calls[1].m_nFormat, DT_CALCRECT);
    EXPECT_EQ(calls[1].m_rc, rcText);
    EXPECT_FALSE(rcText.IsRectEmpty());
    EXPECT_EQ(calls[2].m_strText, "root");
    EXPECT_EQ(calls[2].m_nFormat, DT_BOTTOM);
    EXPECT_EQ(calls[2].m_brush.m_crColor, RGB(255, 255, 255));
    EXPECT_EQ(calls[2].m_pFont, AfxGetSystemFont());
    EXPECT_EQ(calls[3].m_op, DCOp::Rectangle);
    EXPECT_EQ(calls[3].m_rc, CRect(0, 0, 400, 300));
    EXPECT_EQ(calls[3].m_brush.m_crColor, RGB(1, 2, 3));
    EXPECT_EQ(calls[3].m_pen.m_crColor, RGB(0, 0, 0));
    EXPECT_EQ(calls[4].m_op, DCOp::DrawEdge);
    EXPECT_EQ(calls[4].m_rc, CRect(5, 5, 16, 16));
    EXPECT_EQ(calls[4].m_nFormat, EDGE_SUNKEN);
    EXPECT_EQ(rcEdge, CRect(7, 7, 14, 14));
    EXPECT_EQ(calls[5].m_op, DCOp::PatBlt);
    EXPECT_EQ(calls[5].m_rc, CRect(1, 2, 4, 6));
    EXPECT_EQ(calls[5].m_dwRop, PATINVERT);
    EXPECT_EQ(calls[5].m_brush.m_kind, CBrush::Halftone);
    EXPECT_EQ(dc.GetCalls(DCOp::DrawText).size(), 2u);
}

TEST(DcRecording, InjectedMeasureIsUsed)
{
    CString strSeen;
    // A measuring function passed in replaces the real font metrics, which makes sizes independent
    // of the installed fonts.
    CRecordingDC dc([&](const CString& str) {
        strSeen = str;
        return CSize(32, 16);
    });
    CRect rc(10, 20, 10, 20);
    EXPECT_EQ(dc.DrawText(CString("m&oov"), &rc, DT_CALCRECT), 16);
    // The size is added to the top left corner: 10 + 32 = 42 and 20 + 16 = 36. DrawText returns
    // the height.
    EXPECT_EQ(rc, CRect(10, 20, 42, 36));
    // The function receives the text with its ampersand still in place.
    EXPECT_EQ(strSeen, "m&oov");
    EXPECT_EQ(dc.GetTextExtent(CString("x")), CSize(32, 16));
}

TEST(DcRecording, MeasuresLikeTheImageSurface)
{
    CFont fontBig;
    fontBig.CreateFont(-23, nullptr);
    CFont* fonts[] = {nullptr, &fontBig, GetStockFont(DEFAULT_GUI_FONT)};
    // The samples include a mnemonic mark, a line break, an escaped ampersand and non-Latin text,
    // where two ways of measuring could drift apart.
    const char* texts[] = {"root", "This File has 12 boxes", "a&b\nlonger line", "&&", "盒子"};
    for (CFont* pFont : fonts) {
        CRecordingDC rec;
        // One pixel is enough, since measuring draws nothing.
        CImageDC img(1, 1);
        // A null font selects the default one.
        rec.SelectObject(pFont);
        img.SelectObject(pFont);
        for (const char* psz : texts) {
            CRect rcRec, rcImg;
            rec.DrawText(psz, -1, &rcRec, DT_CALCRECT);
            img.DrawText(psz, -1, &rcImg, DT_CALCRECT);
            EXPECT_EQ(rcRec, rcImg) << psz;
            EXPECT_FALSE(rcImg.IsRectEmpty()) << psz;
        }
    }
}

}  // namespace
