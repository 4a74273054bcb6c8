// SPDX-License-Identifier: Apache-2.0
// The main window's layout kept in the settings and put back: place, size,
// the bars' sides, rows, floating places, sizes and visibility; a layout that
// no longer fits falls back; the first document window fills the room the
// bars leave, and goes on filling it, or opens maximised as they were left.
#include <QMdiSubWindow>

#include "app/ChildFrm.h"
#include "app/FrameLayout.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "framework/DockBar.h"
#include "framework/Idle.h"
#include "framework/QtConvert.h"
#include "framework/ScreenPlacement.h"
#include "res/resource.h"
#include "tests/app/AppEnvironment.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"

namespace {

class Layout : public CAppTest {
protected:
    void TearDown() override
    {
        CAppTest::TearDown();
        // The next tests find the frame as the start left it.
        CMainFrame* p = Frame();
        p->DockControlBar(&p->m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
        p->DockControlBar(TreeBar(), AFX_IDW_DOCKBAR_LEFT);
        p->DockControlBar(Details(), AFX_IDW_DOCKBAR_RIGHT);
        for (CControlBar* pBar : {(CControlBar*)&p->m_wndToolBar, (CControlBar*)TreeBar(), (CControlBar*)Details()})
            p->ShowControlBar(pBar, TRUE, FALSE);
        TreeBar()->m_sizeLeftRight = CSize(200, 200);
        p->RecalcLayout();
        theApp.WriteProfileInt("Layout", "DocumentsMaximized", 0);
        AfxRunIdle();
    }
    CBoxDetailsBar* Details() const { return Frame()->GetBoxDetailsBar(); }
    static int SideOf(CControlBar* pBar)
    {
        return pBar->IsFloating() || !pBar->m_pDockBar ? 0 : pBar->m_pDockBar->GetDlgCtrlID();
    }
    CRect Room() const
    {
        CRect rc;
        Frame()->GetMDIClient()->GetClientRect(&rc);
        return rc;
    }
};

}  // namespace

TEST_F(Layout, WhatWasSavedComesBack)
{
    CMainFrame* p = Frame();
    CRect rcWork = AfxGetWorkArea(CRect());
    CRect rcWindow(rcWork.left + 30, rcWork.top + 40, rcWork.left + 530, rcWork.top + 440);
    p->MoveWindow(rcWindow);
    p->DockControlBar(TreeBar(), AFX_IDW_DOCKBAR_RIGHT);
    p->DockControlBar(Details(), AFX_IDW_DOCKBAR_RIGHT);
    TreeBar()->m_sizeLeftRight.cx = 150;
    TreeBar()->m_sizeFloating = CSize(220, 180);
    CPoint ptFloat(rcWork.left + 60, rcWork.top + 70);
    p->FloatControlBar(&p->m_wndToolBar, ptFloat, CBRS_ALIGN_TOP);
    p->ShowControlBar(Details(), FALSE, FALSE);
    p->ShowControlBar(&p->m_wndStatusBar, FALSE, FALSE);
    AfxRunIdle();
    SaveFrameLayout(p);

    // Everything back to where the start put it, then the kept layout.
    p->MoveWindow(rcWork.left, rcWork.top, 300, 200);
    p->DockControlBar(&p->m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    p->DockControlBar(Details(), AFX_IDW_DOCKBAR_RIGHT);
    p->DockControlBar(TreeBar(), AFX_IDW_DOCKBAR_LEFT);
    p->ShowControlBar(Details(), TRUE, FALSE);
    p->ShowControlBar(&p->m_wndStatusBar, TRUE, FALSE);
    TreeBar()->m_sizeLeftRight.cx = 200;
    TreeBar()->m_sizeFloating = CSize(200, 200);
    EXPECT_EQ(RestoreFrameLayout(p, SW_SHOWNORMAL), SW_SHOWNORMAL);
    AfxRunIdle();

    CRect rc;
    p->GetWindowRect(&rc);
    EXPECT_EQ(rc, rcWindow);
    EXPECT_EQ(SideOf(TreeBar()), (int)AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(SideOf(Details()), (int)AFX_IDW_DOCKBAR_RIGHT);
    // Their order on the side: the tree bar's row before the details bar's.
    const auto& rows = TreeBar()->m_pDockBar->m_rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].pBar, TreeBar());
    EXPECT_EQ(rows[1][0].pBar, Details());
    EXPECT_EQ(TreeBar()->m_sizeLeftRight.cx, 150);
    EXPECT_EQ(TreeBar()->m_sizeFloating, CSize(220, 180));
    EXPECT_TRUE(p->m_wndToolBar.IsFloating());
    p->m_wndToolBar.GetDockingFrame()->GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), ptFloat);
    EXPECT_FALSE(Details()->IsVisible());
    EXPECT_FALSE(p->m_wndStatusBar.IsVisible());
    EXPECT_TRUE(TreeBar()->IsVisible());
    p->ShowControlBar(&p->m_wndStatusBar, TRUE, FALSE);
}

TEST_F(Layout, ALayoutThatNoLongerFitsFallsBack)
{
    // Kept on a screen far larger than this one, on a side that is no side.
    CMainFrame* p = Frame();
    for (auto [pszEntry, nValue] : {std::pair<const char*, int>{"WindowLeft", -50000}, {"WindowTop", 90000},
                                    {"WindowWidth", 90000}, {"WindowHeight", 70000}, {"WindowMaximized", 0},
                                    {"TreeBarSide", 12345}, {"TreeBarWidth", 100000}, {"DetailsBarSide", 0},
                                    {"DetailsBarFloatX", -90000}, {"DetailsBarFloatY", 90000},
                                    {"ToolBarSide", (int)AFX_IDW_DOCKBAR_BOTTOM}, {"ToolBarVisible", 1}})
        theApp.WriteProfileInt("Layout", pszEntry, nValue);
    RestoreFrameLayout(p, SW_SHOWNORMAL);
    AfxRunIdle();
    CRect rcWork = AfxGetWorkArea(CRect()), rc;
    p->GetWindowRect(&rc);
    CRect rcCommon;
    rcCommon.IntersectRect(rc, rcWork);
    EXPECT_EQ(rcCommon, rc) << "the window fits the work area";
    // No such side: the tree bar stays where it was; its width fits the screen.
    EXPECT_EQ(SideOf(TreeBar()), (int)AFX_IDW_DOCKBAR_LEFT);
    EXPECT_LE(TreeBar()->m_sizeLeftRight.cx, rcWork.Width() / 2);
    EXPECT_GE(TreeBar()->m_sizeLeftRight.cx, TreeBar()->m_sizeSmallest.cx);
    // A floating place far off the screen: its caption comes onto it.
    ASSERT_TRUE(Details()->IsFloating());
    Details()->GetDockingFrame()->GetWindowRect(&rc);
    EXPECT_TRUE(rcWork.PtInRect(CPoint(rc.left + 10, rc.top + 10)));
    EXPECT_EQ(SideOf(&p->m_wndToolBar), (int)AFX_IDW_DOCKBAR_BOTTOM);
}

TEST_F(Layout, TheFirstDocumentWindowFillsTheRoomAndGoesOnFillingIt)
{
    CMainFrame* p = Frame();
    p->MoveWindow(0, 0, 700, 500);
    p->RecalcLayout();
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    CChildFrame* pFirst = dynamic_cast<CChildFrame*>(p->MDIGetActive());
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->Covers(Room()));
    // The main window grows, a bar goes: still all of the room.
    p->MoveWindow(0, 0, 760, 560);
    p->ShowControlBar(Details(), FALSE, FALSE);
    AfxRunIdle();
    EXPECT_TRUE(pFirst->Covers(Room()));
    EXPECT_GT(Room().Width(), 760 - 200 - 40);
    // The second window does not take the room; the first keeps it.
    ASSERT_NE(OpenSample("mpeg4_aac.mp4"), nullptr);
    CChildFrame* pSecond = dynamic_cast<CChildFrame*>(p->MDIGetActive());
    ASSERT_NE(pSecond, pFirst);
    EXPECT_FALSE(pSecond->Covers(Room()));
    EXPECT_TRUE(pFirst->Covers(Room()));
    // Moved by the user, it is the user's.
    pFirst->MoveWindow(10, 10, 300, 200);
    p->MoveWindow(0, 0, 700, 500);
    AfxRunIdle();
    EXPECT_FALSE(pFirst->Covers(Room()));
}

TEST_F(Layout, DocumentWindowsLeftMaximisedOpenMaximised)
{
    ASSERT_NE(OpenSample("h263_amr.3gp"), nullptr);
    Frame()->MDIMaximize(Frame()->MDIGetActive());
    SaveFrameLayout(Frame());
    EXPECT_TRUE(WereDocumentsMaximized());
    theApp.CloseAllDocuments(FALSE);
    AfxRunIdle();
    ASSERT_NE(OpenSample("mpeg4_aac.mp4"), nullptr);
    BOOL bMaximized = FALSE;
    ASSERT_NE(Frame()->MDIGetActive(&bMaximized), nullptr);
    EXPECT_TRUE(bMaximized);
}
