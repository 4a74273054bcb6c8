// SPDX-License-Identifier: Apache-2.0
// Painting: synchronous redraws, the client area of the owner, window DCs.
#include <QImage>

#include "tests/framework/AppFixture.h"
#include "framework/DC.h"
#include "framework/WindowDC.h"
#include "framework/WndClass.h"

namespace {
using WndPaint = CAppFixture;

TEST_F(WndPaint, RedrawNowPaintsTheViewWithItsClientArea)
{
    ASSERT_NE(m_pApp->OpenDocumentFile(nullptr), nullptr);
    CTestView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CFrameWnd* pChild = m_pFrame->GetActiveFrame();
    // Counted after the document is open, so the check below sees only the paint this redraw
    // causes. RDW_UPDATENOW paints before RedrawWindow returns, which is why no events are
    // processed in between.
    int nDraws = pView->m_nDraws;
    // The frame's redraw takes its view along (no WS_CLIPCHILDREN).
    pChild->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(pView->m_nDraws, nDraws + 1);
    CRect rcClient;
    pView->GetClientRect(&rcClient);
    EXPECT_EQ(pView->m_rcDrawArea, rcClient);
    // Keeps the probe at left + 10 below inside the view.
    ASSERT_GT(rcClient.Width(), 10);
    // The rectangle outline is in the backing image at the client offset.
    CRect rcIn = pView->GetClientRectInWindow();
    QImage img = pView->GetBackingImage();
    // The mask drops the alpha byte, so only the color is compared.
    EXPECT_EQ(img.pixel(rcIn.left + 2, rcIn.top + 5) & 0xFFFFFF, 0u);       // black outline
    EXPECT_EQ(img.pixel(rcIn.left + 10, rcIn.top + 10) & 0xFFFFFF, 0xFFFFFFu);   // white inside
}

TEST_F(WndPaint, WindowDcDrawsOverTheWholeWindowOutsidePainting)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_CLIENTEDGE, nullptr, "w", WS_CHILD | WS_VISIBLE, CRect(5, 5, 65, 45), m_pFrame, 77));
    // The window is 60 by 40 (65 - 5, 45 - 5) and the client edge takes 2 pixels on each side,
    // which leaves (2, 2) to (58, 38).
    EXPECT_EQ(wnd.GetClientRectInWindow(), CRect(2, 2, 58, 38));
    {
        CWindowDC dc(&wnd);
        CRect rc(0, 0, 3, 3);
        // Red covers window pixels 0 to 2 both ways, so it includes (2, 2), where the client area
        // begins. The blue pixel must come second, or the red would cover it.
        dc.FillSolidRect(&rc, RGB(255, 0, 0));
        CClientDC dcClient(&wnd);
        CRect rc2(0, 0, 1, 1);
        dcClient.FillSolidRect(&rc2, RGB(0, 0, 255));
    }
    const QImage& img = wnd.GetBackingImage();
    EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(img.pixel(2, 2) & 0xFFFFFF, 0x0000FFu);   // client (0, 0) is window (2, 2)
    // GCL_HBRBACKGROUND answers the class brush.
    CBrush* pBrush = GetSysColorBrush(COLOR_BTNFACE);
    CWnd bar;
    ASSERT_TRUE(bar.Create(AfxRegisterWndClass(CS_DBLCLKS, nullptr, pBrush), "b", WS_CHILD, CRect(0, 0, 10, 10),
                           m_pFrame, 78));
    EXPECT_EQ(reinterpret_cast<CBrush*>(bar.GetClassLong(GCL_HBRBACKGROUND)), pBrush);
    EXPECT_EQ(bar.GetClassLong(GCL_STYLE), (uintptr_t)CS_DBLCLKS);
}

TEST_F(WndPaint, LockedWindowDrawsOnItsFrozenPicture)
{
    ASSERT_TRUE(m_pFrame->LockWindowUpdate());
    CDC* pDC = m_pFrame->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    ASSERT_NE(pDC, nullptr);
    ASSERT_NE(m_pFrame->GetLockImage(), nullptr);
    // A deep copy, so the strokes below cannot change it. The 8 by 8 piece leaves a margin of 2
    // pixels around the 4 by 4 stroke at (98, 98), so a stray pixel just outside the stroke counts
    // too.
    QImage before = m_pFrame->GetLockImage()->copy(96, 96, 8, 8);
    CBrush* pOld = pDC->SelectObject(CBrush::GetHalftoneBrush());
    // PATINVERT combines the brush with the picture by XOR, so the same stroke with the same brush
    // at the same place restores the pixels exactly.
    pDC->PatBlt(98, 98, 4, 4, PATINVERT);
    pDC->SelectObject(pOld);
    m_pFrame->ReleaseDC(pDC);
    EXPECT_NE(m_pFrame->GetLockImage()->copy(96, 96, 8, 8), before);
    // A second stroke erases it.
    pDC = m_pFrame->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    pOld = pDC->SelectObject(CBrush::GetHalftoneBrush());
    pDC->PatBlt(98, 98, 4, 4, PATINVERT);
    pDC->SelectObject(pOld);
    m_pFrame->ReleaseDC(pDC);
    EXPECT_EQ(m_pFrame->GetLockImage()->copy(96, 96, 8, 8), before);
    // A null window ends the lock, and the frozen picture goes with it.
    LockWindowUpdate(nullptr);
    EXPECT_EQ(CWnd::GetLockedWindow(), nullptr);
    EXPECT_EQ(m_pFrame->GetLockImage(), nullptr);
}
}  // namespace
