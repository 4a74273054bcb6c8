// SPDX-License-Identifier: Apache-2.0
// Control bars in the frame's layout: dock bars on each side, the size the
// bar answered, the default place, delayed layout at idle, idle updates.
#include <QImage>

#include "tests/framework/BarTestSupport.h"
#include "framework/CmdUI.h"
#include "framework/ImageDC.h"
#include "framework/Idle.h"

// Drives control bars through a frame: docking, layout, show and hide commands, and border
// drawing. The frame tests dock a bar, let a layout run either directly or in the idle pass, and
// compare window rectangles with the bar's fixed sizes. Docking to a new side does not by itself
// settle the size, so a test must lay out before it trusts a rectangle. The style and border tests
// work without a frame.
TEST(BarStyle, ValuesOfTheStyleWords)
{
    // Other tests pass this sum as the bare number 0x50402834, so the flags must add up to it:
    // 0x50000000 for child and visible, 0x400000 for the gripper, 0x2800 for the top style and
    // 0x34 for the last three.
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
              0x50402834u);
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0x50008200u);
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | CBRS_TOP, 0x50002800u);
    EXPECT_EQ(CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC, 0x34u);
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, 59419u);
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, 59422u);
}

TEST(BarStyle, DynamicLayoutAnswersThroughFixedLayout)
{
    CFixedBar bar;
    // Only the vertical dock gets the upright size; a horizontal dock and the last used floating
    // width both get the lying one.
    struct Case {
        DWORD dwMode;
        CSize size;
    } cases[] = {
        {LM_HORZ | LM_HORZDOCK, CSize(CFixedBar::HORZ_CX, CFixedBar::HORZ_CY)},
        {LM_VERTDOCK, CSize(CFixedBar::VERT_CX, CFixedBar::VERT_CY)},
        {LM_HORZ | LM_MRUWIDTH, CSize(CFixedBar::HORZ_CX, CFixedBar::HORZ_CY)},
    };
    for (const Case& c : cases) EXPECT_EQ(bar.CalcDynamicLayout(-1, c.dwMode), c.size) << c.dwMode;
}

TEST_F(BarFrameFixture, EnableDockingMakesTheFourDockBars)
{
    for (UINT nID : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM}) {
        CDockBar* pDock = DockBar(nID);
        ASSERT_NE(pDock, nullptr) << nID;
        EXPECT_EQ(pDock->GetParent(), m_pFrame);
        EXPECT_FALSE(pDock->m_bFloating);
    }
    EXPECT_EQ(m_pFrame->GetControlBar(123), &m_bar);
}

TEST_F(BarFrameFixture, DockedBarGetsTheSizeItAnswered)
{
    struct Case {
        UINT nDockID;
        CSize size;
        DWORD dwModeBits;
    } cases[] = {
        {AFX_IDW_DOCKBAR_TOP, CSize(CFixedBar::HORZ_CX, CFixedBar::HORZ_CY), LM_HORZ | LM_HORZDOCK},
        {AFX_IDW_DOCKBAR_BOTTOM, CSize(CFixedBar::HORZ_CX, CFixedBar::HORZ_CY), LM_HORZ | LM_HORZDOCK},
        {AFX_IDW_DOCKBAR_LEFT, CSize(CFixedBar::VERT_CX, CFixedBar::VERT_CY), LM_VERTDOCK},
        {AFX_IDW_DOCKBAR_RIGHT, CSize(CFixedBar::VERT_CX, CFixedBar::VERT_CY), LM_VERTDOCK},
    };
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    for (const Case& c : cases) {
        m_pFrame->DockControlBar(&m_bar, c.nDockID);
        // Forget the requests recorded for earlier sides and during docking, so that the last one
        // checked below belongs to this RecalcLayout.
        m_bar.m_asks.clear();
        m_pFrame->RecalcLayout();
        EXPECT_EQ(SideOf(&m_bar), c.nDockID);
        EXPECT_EQ(WindowSize(&m_bar), c.size) << c.nDockID;
        ASSERT_FALSE(m_bar.m_asks.empty());
        // A docked bar is asked with length -1, meaning no particular length, so the mode bits
        // alone tell it which shape to answer.
        EXPECT_EQ(m_bar.m_asks.back().nLength, -1);
        EXPECT_EQ(m_bar.m_asks.back().dwMode, c.dwModeBits);
        // The dock bar is as thick as the bar and lies along its side.
        CDockBar* pDock = DockBar(c.nDockID);
        CRect rcDock = pDock->GetRectInParent();
        BOOL bHorz = c.nDockID == AFX_IDW_DOCKBAR_TOP || c.nDockID == AFX_IDW_DOCKBAR_BOTTOM;
        EXPECT_EQ(bHorz ? rcDock.Height() : rcDock.Width(), bHorz ? c.size.cy : c.size.cx);
        // Distance between the dock bar and the client edge on its side, zero when they touch. Top
        // and left are measured from 0, bottom and right from the far edge of the client area.
        int nEdge = c.nDockID == AFX_IDW_DOCKBAR_TOP      ? rcDock.top
                    : c.nDockID == AFX_IDW_DOCKBAR_BOTTOM ? rcDock.bottom - rcClient.bottom
                    : c.nDockID == AFX_IDW_DOCKBAR_LEFT   ? rcDock.left
                                                          : rcDock.right - rcClient.right;
        EXPECT_EQ(nEdge, 0) << c.nDockID;
    }
}

TEST_F(BarFrameFixture, DefaultPlaceIsTheFirstSideTheBarAllows)
{
    m_pFrame->DockControlBar(&m_bar);
    EXPECT_EQ(SideOf(&m_bar), AFX_IDW_DOCKBAR_TOP);
    CFixedBar barSide;
    ASSERT_TRUE(barSide.Create(m_pFrame, 124));
    // Flags joined with | carry no order, so naming right first means nothing. Top is not allowed
    // here, and left is tried before right.
    barSide.EnableDocking(CBRS_ALIGN_RIGHT | CBRS_ALIGN_LEFT);
    m_pFrame->DockControlBar(&barSide);
    EXPECT_EQ(SideOf(&barSide), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(barSide.m_pDockBar, DockBar(AFX_IDW_DOCKBAR_LEFT));
    // Docking also writes the side taken into the bar's own style, leaving that single bit of
    // CBRS_ALIGN_ANY set.
    EXPECT_EQ(barSide.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
}

TEST_F(BarFrameFixture, TwoBarsShareARowAndALaterOneOpensANewRow)
{
    CFixedBar bar2, bar3;
    ASSERT_TRUE(bar2.Create(m_pFrame, 124));
    ASSERT_TRUE(bar3.Create(m_pFrame, 125));
    m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_TOP);
    // Lay out before the rectangle is read, because the drop position below is measured from the
    // first bar's settled place.
    m_pFrame->RecalcLayout();
    // Dropped onto the right part of the first row: beside the first bar.
    CRect rcFirst;
    m_bar.GetWindowRect(&rcFirst);
    // Same top and height as the first bar, which puts bar2 in that row. The rectangle starts 10
    // pixels past the first bar and is 120 wide.
    CRect rcDrop(rcFirst.right + 10, rcFirst.top, rcFirst.right + 130, rcFirst.bottom);
    m_pFrame->DockControlBar(&bar2, AFX_IDW_DOCKBAR_TOP, &rcDrop);
    // Without a rectangle bar3 gets a row of its own, so the dock bar ends up two bars high.
    m_pFrame->DockControlBar(&bar3, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->RecalcLayout();
    CRect r1 = m_bar.GetRectInParent(), r2 = bar2.GetRectInParent(), r3 = bar3.GetRectInParent();
    EXPECT_EQ(r2.top, r1.top);
    EXPECT_GE(r2.left, r1.right);
    EXPECT_EQ(r3.top, r1.bottom);
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_TOP)->GetRectInParent().Height(), 2 * CFixedBar::HORZ_CY);
}

TEST_F(BarFrameFixture, DelayedLayoutRunsOnceAtIdle)
{
    // Lay out first, so that the count read next is a steady base.
    m_pFrame->RecalcLayout();
    int nBefore = m_pFrame->GetRecalcLayoutCount();
    m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_LEFT);
    // Three requests collapse into one pending layout: the count is still nBefore here, nBefore +
    // 1 after the first idle pass, and unchanged by the second, which finds nothing pending.
    for (int i = 0; i < 3; ++i) m_pFrame->DelayRecalcLayout();
    EXPECT_EQ(m_pFrame->GetRecalcLayoutCount(), nBefore);
    EXPECT_NE(WindowSize(&m_bar), CSize(CFixedBar::VERT_CX, CFixedBar::VERT_CY));
    AfxRunIdle();
    EXPECT_EQ(m_pFrame->GetRecalcLayoutCount(), nBefore + 1);
    EXPECT_EQ(WindowSize(&m_bar), CSize(CFixedBar::VERT_CX, CFixedBar::VERT_CY));
    AfxRunIdle();
    EXPECT_EQ(m_pFrame->GetRecalcLayoutCount(), nBefore + 1);
}

TEST_F(BarFrameFixture, VisibleBarsGetTheirIdleUpdate)
{
    m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_TOP);
    AfxRunIdle();
    EXPECT_EQ(m_bar.m_nUpdates, 1);
    // The last argument asks for no delay, so the bar is already hidden when the next idle pass
    // runs. That pass must skip it, and the update count stays at 1.
    m_pFrame->ShowControlBar(&m_bar, FALSE, FALSE);
    EXPECT_FALSE(m_bar.IsVisible());
    AfxRunIdle();
    EXPECT_EQ(m_bar.m_nUpdates, 1);
    // A hidden bar takes no room.
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_TOP)->GetRectInParent().Height(), 0);
}

TEST_F(BarFrameFixture, BarCommandTogglesTheBarAndItsCheck)
{
    m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_TOP);
    // The command finds its bar by control id, so the test bar takes the tool bar command's id to
    // be the one toggled.
    m_bar.SetDlgCtrlID(ID_VIEW_TOOLBAR);
    CCmdUIState state;
    // One state object serves both queries, so each DoUpdate must write m_nCheck afresh: 1 while
    // the bar shows, 0 once it is hidden.
    state.m_nID = ID_VIEW_TOOLBAR;
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 1);
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_FALSE(m_bar.IsVisible());
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_TRUE(m_bar.IsVisible());
}

TEST_F(BarFrameFixture, BarCommandLaysTheFrameOutAtOnce)
{
    m_bar.SetDlgCtrlID(ID_VIEW_TOOLBAR);
    m_bar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_TOP);
    // Use up the layout left pending by docking. No idle pass follows, so a later change of height
    // can come only from the command.
    AfxRunIdle();
    ASSERT_GT(DockBar(AFX_IDW_DOCKBAR_TOP)->GetRectInParent().Height(), 0);
    // Docked: the frame lays out at once, not at the next idle time.
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_TOP)->GetRectInParent().Height(), 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
    EXPECT_GT(DockBar(AFX_IDW_DOCKBAR_TOP)->GetRectInParent().Height(), 0);
}

TEST(BarBorders, DrawBordersFollowsTheBitsAndShrinksTheRect)
{
    CFixedBar bar;
    // Each border takes 2 pixels from its own side: the bottom alone leaves 18 of the 20 rows, and
    // all four turn 40 by 20 into 36 by 16, starting at (2, 2).
    struct Case {
        DWORD dwBorders;
        CRect rcAfter;
    } cases[] = {
        {CBRS_BORDER_BOTTOM, CRect(0, 0, 40, 18)},
        {CBRS_BORDER_TOP | CBRS_BORDER_LEFT, CRect(2, 2, 40, 20)},
        {CBRS_BORDER_ANY, CRect(2, 2, 38, 18)},
        {0, CRect(0, 0, 40, 20)},
    };
    for (const Case& c : cases) {
        bar.SetBarStyle(CBRS_ALIGN_TOP | c.dwBorders);
        // The fill colour differs from the border colours, so a pixel that still holds it was not
        // drawn. The two pixels probed below, (20, 19) and (0, 10), lie halfway along the bottom
        // and left edges, away from the corners that neighbouring borders share.
        CImageDC dc(40, 20, RGB(1, 2, 3));
        CRect rc(0, 0, 40, 20);
        bar.DrawBorders(&dc, rc);
        EXPECT_EQ(rc, c.rcAfter) << c.dwBorders;
        // Drawn where a border is, untouched elsewhere.
        EXPECT_EQ(dc.GetPixel(20, 19) != RGB(1, 2, 3), (c.dwBorders & CBRS_BORDER_BOTTOM) != 0);
        EXPECT_EQ(dc.GetPixel(0, 10) != RGB(1, 2, 3), (c.dwBorders & CBRS_BORDER_LEFT) != 0);
    }
}
