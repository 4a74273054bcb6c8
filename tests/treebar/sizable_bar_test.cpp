// SPDX-License-Identifier: Apache-2.0
// The sizable bar's creation, docking side, non-client layout, size
// negotiation and hit test.
#include "tests/treebar/BarFixture.h"

namespace {
using fixture::BarFixture;

// The bar is only constructed here, with no window created, so these are the constructor's own
// values. The gripper is still off; it comes with creation, as the next test shows.
TEST(SizableBarTest, NewBarHasItsInitialSizes)
{
    fixture::CTestBar bar;
    EXPECT_EQ(bar.m_sizeTopBottom, CSize(200, 200));
    EXPECT_EQ(bar.m_sizeLeftRight, CSize(200, 200));
    EXPECT_EQ(bar.m_sizeFloating, CSize(200, 200));
    EXPECT_EQ(bar.m_sizeSmallest, CSize(32, 32));
    EXPECT_EQ(bar.m_nEdgeWidth, 5);
    EXPECT_FALSE(bar.m_bGripper);
    EXPECT_TRUE(bar.m_rcSizingEdge.IsRectEmpty());
}

// One default size seeds the top/bottom, left/right and floating sizes alike. Its width and height
// differ, 150 and 120, so a swap of the two in one of them would show.
TEST_F(BarFixture, CreateTakesTheDefaultSizeStylesAndGripper)
{
    MakeFrame();
    CreateBar(CSize(150, 120));
    EXPECT_EQ(m_bar.m_sizeTopBottom, CSize(150, 120));
    EXPECT_EQ(m_bar.m_sizeLeftRight, CSize(150, 120));
    EXPECT_EQ(m_bar.m_sizeFloating, CSize(150, 120));
    EXPECT_TRUE(m_bar.m_bGripper);
    EXPECT_EQ(m_bar.m_nGripperWidth, 12);
    EXPECT_EQ(m_bar.GetStyle() & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(m_bar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
    // Windows sends double-click messages only to windows whose class has this style.
    EXPECT_TRUE(m_bar.GetClassLong(GCL_STYLE) & CS_DBLCLKS);
    EXPECT_TRUE(m_bar.IsToolTipsEnabled());
    EXPECT_EQ(m_bar.GetDlgCtrlID(), 123);
    m_bar.ShowBar(FALSE);
    EXPECT_FALSE(m_bar.IsWindowVisible());
    m_bar.ShowBar(TRUE);
    EXPECT_TRUE(m_bar.IsWindowVisible());
}

// How a docked bar lays out on one side.
struct SideCase {
    // The dock bar's control id, which tells the side.
    UINT nDockBarId;
    BOOL bGripper;
    // Only the dimension across the side counts: the width on the left or right, the height on the
    // top or bottom. The other gives way to the frame's length, so 200 x 100 docked on top becomes
    // 600 x 100.
    CSize sizeDefault;
    CSize sizeWindow;
    // Relative to the bar window's top left corner, not to the screen, as is the client rectangle
    // below.
    CRect rcEdge;
    CRect rcClientInWindow;
    // The border flags left after docking: the side where the sizing edge lies has none.
    DWORD dwBorders;
};

// Shared by the bars docked once and the bars moved from another side, so both are held to the
// same layout. It uses EXPECT rather than ASSERT, so one mismatch does not hide the others.
void ExpectLaidOutFor(const fixture::CTestBar& bar, const SideCase& c)
{
    CRect rc;
    bar.GetWindowRect(&rc);
    EXPECT_EQ(bar.m_nDockSideId, c.nDockBarId);
    EXPECT_EQ(rc.Size(), c.sizeWindow);
    EXPECT_EQ(bar.m_rcSizingEdge, c.rcEdge);
    EXPECT_EQ(bar.GetClientRectInWindow(), c.rcClientInWindow);
    EXPECT_EQ(bar.GetBarStyle() & CBRS_BORDER_ANY, c.dwBorders);
    EXPECT_EQ(bar.IsDockedTopBottom(), c.nDockBarId == AFX_IDW_DOCKBAR_TOP || c.nDockBarId == AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(bar.IsDockedLeftRight(), c.nDockBarId == AFX_IDW_DOCKBAR_LEFT || c.nDockBarId == AFX_IDW_DOCKBAR_RIGHT);
}

class NcSideTest : public BarFixture, public ::testing::WithParamInterface<SideCase> {};

TEST_P(NcSideTest, DockedBarLaysOutItsEdgeAndClientForItsSide)
{
    const SideCase& c = GetParam();
    SetUpDocked(c.nDockBarId, c.sizeDefault, c.bGripper);
    ExpectLaidOutFor(m_bar, c);
}

constexpr DWORD kAll = CBRS_BORDER_ANY;
// With a gripper, in the fixture's frame of 600 x 400.
const SideCase kLeft200{AFX_IDW_DOCKBAR_LEFT, TRUE, CSize(200, 200), CSize(200, 400), CRect(194, 1, 199, 399),
                        CRect(2, 14, 193, 394), kAll & ~CBRS_BORDER_RIGHT};
// The edge faces the frame's middle, here the bar's left: it is inset by 1 and 5 wide, so it
// covers x 1 to 5, and the client begins at 7. The gripper lies across the top, putting the
// client's top at 2 + 12 = 14.
const SideCase kRight200{AFX_IDW_DOCKBAR_RIGHT, TRUE, CSize(200, 200), CSize(200, 400), CRect(1, 1, 6, 399),
                         CRect(7, 14, 198, 394), kAll & ~CBRS_BORDER_LEFT};
// On a top or bottom bar the gripper stands at the left, so the 14 moves to the client's left. The
// edge is at the bottom: 100 - 1 - 5 = 94 to 99.
const SideCase kTop100{AFX_IDW_DOCKBAR_TOP, TRUE, CSize(200, 100), CSize(600, 100), CRect(1, 94, 599, 99),
                       CRect(14, 2, 598, 93), kAll & ~CBRS_BORDER_BOTTOM};
const SideCase kBottom100{AFX_IDW_DOCKBAR_BOTTOM, TRUE, CSize(200, 100), CSize(600, 100), CRect(1, 1, 599, 6),
                          CRect(14, 7, 598, 98), kAll & ~CBRS_BORDER_TOP};

// The second case is kLeft200 without its gripper: the client's top goes from 14 to 2, the
// gripper's 12 pixels, and nothing else changes. The 150 and 80 thick bars check that the far
// sides follow the thickness: 150 - 2 = 148 and 80 - 2 = 78.
INSTANTIATE_TEST_SUITE_P(
    Sides, NcSideTest,
    ::testing::Values(
        kLeft200,
        SideCase{AFX_IDW_DOCKBAR_LEFT, FALSE, CSize(200, 200), CSize(200, 400), CRect(194, 1, 199, 399),
                 CRect(2, 2, 193, 394), kAll & ~CBRS_BORDER_RIGHT},
        SideCase{AFX_IDW_DOCKBAR_RIGHT, TRUE, CSize(150, 200), CSize(150, 400), CRect(1, 1, 6, 399),
                 CRect(7, 14, 148, 394), kAll & ~CBRS_BORDER_LEFT},
        kTop100,
        SideCase{AFX_IDW_DOCKBAR_BOTTOM, TRUE, CSize(200, 80), CSize(600, 80), CRect(1, 1, 599, 6),
                 CRect(14, 7, 598, 78), kAll & ~CBRS_BORDER_TOP}));

struct MoveCase {
    UINT nFromId;
    SideCase to;   // docked there from the start, it would lay out so
};

class MoveSideTest : public BarFixture, public ::testing::WithParamInterface<MoveCase> {};

// Between opposite sides the window keeps its size, so only the change of
// side itself can lay the non-client area out again.
TEST_P(MoveSideTest, TheEdgeAndClientFollowTheBarToItsNewSide)
{
    const MoveCase& c = GetParam();
    // No gripper argument is given, while the target layouts have one, so this relies on the
    // fixture's default being a bar with a gripper.
    SetUpDocked(c.nFromId, c.to.sizeDefault);
    // Taken before the move, since docking on another side replaces the rectangle.
    CPoint ptOldEdge = m_bar.m_rcSizingEdge.CenterPoint();
    Dock(c.to.nDockBarId);
    ExpectLaidOutFor(m_bar, c.to);
    // The sizing cursor and the drag answer at the new edge only.
    CRect rc = BarWindowRect();
    // The hit test takes screen points, so the window's corner is added to these window-relative
    // ones. Going from left to right, the old edge's centre (196, 200) now falls in the client,
    // and the new one is at (3, 200).
    CPoint ptEdge = c.to.rcEdge.CenterPoint();
    EXPECT_EQ(m_bar.OnNcHitTest(CPoint(rc.left + ptEdge.x, rc.top + ptEdge.y)), HTSIZE);
    EXPECT_EQ(m_bar.OnNcHitTest(CPoint(rc.left + ptOldEdge.x, rc.top + ptOldEdge.y)), HTCLIENT);
}

// The first four go between opposite sides. The last turns a 200 x 400 bar into a 600 x 100 one,
// so there the size changes along with the side.
INSTANTIATE_TEST_SUITE_P(Sides, MoveSideTest,
                         ::testing::Values(MoveCase{AFX_IDW_DOCKBAR_LEFT, kRight200},
                                           MoveCase{AFX_IDW_DOCKBAR_RIGHT, kLeft200},
                                           MoveCase{AFX_IDW_DOCKBAR_TOP, kBottom100},
                                           MoveCase{AFX_IDW_DOCKBAR_BOTTOM, kTop100},
                                           MoveCase{AFX_IDW_DOCKBAR_LEFT, kTop100}));

TEST_F(BarFixture, FloatingBarHasNoEdgeAndDefaultHitTest)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    m_bar.m_pDockContext->ToggleDocking();
    ASSERT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(DockSideFromId(m_bar.m_nDockSideId), EDockSide::None);
    EXPECT_TRUE(m_bar.m_rcSizingEdge.IsRectEmpty());
    CRect rc = BarWindowRect();
    // The close box place of a left-docked bar: no box answers there now.
    CPoint pt(rc.left + rc.Width() - 15, rc.top + 8);
    // Compared with the base class's answer rather than a fixed code, so the test holds whatever
    // the default is for that point.
    EXPECT_EQ(m_bar.OnNcHitTest(pt), m_bar.CWnd::OnNcHitTest(pt));
}

// The point is relative to the window's corner; the test adds the screen position.
struct HitCase {
    CPoint ptWindow;
    LRESULT nHit;
};

class HitTestTest : public BarFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTest, BoxesEdgeAndEverythingElseAnswerInOrder)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);   // places the boxes
    CRect rc = BarWindowRect();
    const HitCase& c = GetParam();
    EXPECT_EQ(m_bar.OnNcHitTest(CPoint(rc.left + c.ptWindow.x, rc.top + c.ptWindow.y)), c.nHit);
}

// Points come in pairs around the limits. The close box answers at x 189 but not at 190, and the
// edge, x 194 to 198, answers at 194 but not at 193. The gripper at (50, 6) and the outer corner
// count as client.
INSTANTIATE_TEST_SUITE_P(Points, HitTestTest,
                         ::testing::Values(HitCase{CPoint(179, 3), HTSYSMENU}, HitCase{CPoint(189, 13), HTSYSMENU},
                                           HitCase{CPoint(190, 13), HTCLIENT}, HitCase{CPoint(166, 3), HTMINBUTTON},
                                           HitCase{CPoint(176, 13), HTMINBUTTON}, HitCase{CPoint(194, 200), HTSIZE},
                                           HitCase{CPoint(198, 1), HTSIZE}, HitCase{CPoint(193, 200), HTCLIENT},
                                           HitCase{CPoint(50, 6), HTCLIENT}, HitCase{CPoint(0, 0), HTCLIENT}));

TEST_F(BarFixture, WithoutGripperNoBoxIsPlacedOrHit)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200), FALSE);
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_TRUE(m_bar.m_rcCloseBox.IsRectEmpty());
    EXPECT_TRUE(m_bar.m_rcFloatBox.IsRectEmpty());
    CRect rc = BarWindowRect();
    // With a gripper this point would be in the close box, which covers x 179 to 189 and y 3 to
    // 13.
    EXPECT_EQ(m_bar.OnNcHitTest(CPoint(rc.left + 180, rc.top + 5)), HTCLIENT);
}

TEST_F(BarFixture, FixedLayoutTakesTheLengthFromTheTopAndLeftDockBars)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(210, 90));
    CRect rcTop, rcLeft;
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&rcTop);
    m_pFrame->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->GetWindowRect(&rcLeft);
    EXPECT_EQ(rcTop.Width(), 600);   // the frame's client width: the top dock bar holds no bar
    // The arguments are stretch, then horizontal. Unstretched, the length is the dock bar's plus
    // 4, here 604; stretched, it is 32767 and no dock bar is measured. The thickness comes from
    // the bar's own size: 90 horizontal, 210 vertical.
    EXPECT_EQ(m_bar.CalcFixedLayout(FALSE, TRUE), CSize(rcTop.Width() + 4, 90));
    EXPECT_EQ(m_bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, 90));
    EXPECT_EQ(m_bar.CalcFixedLayout(FALSE, FALSE), CSize(210, rcLeft.Height() + 4));
    EXPECT_EQ(m_bar.CalcFixedLayout(TRUE, FALSE), CSize(210, 32767));
}

struct ShrinkCase {
    UINT nDockBarId;
    CSize sizeDefault;   // thicker than the shrunken frame can show
};

class ShrinkTest : public BarFixture, public ::testing::WithParamInterface<ShrinkCase> {};

TEST_P(ShrinkTest, ABarThickerThanTheFrameIsClampedAndComesBackWhenItGrows)
{
    const ShrinkCase& c = GetParam();
    SetUpDocked(c.nDockBarId, c.sizeDefault);
    // A lambda, because the thickness is read again after each change of the frame's size.
    auto Thickness = [this] { return m_bar.IsDockedTopBottom() ? BarSize().cy : BarSize().cx; };
    int nThick = m_bar.IsDockedTopBottom() ? c.sizeDefault.cy : c.sizeDefault.cx;
    ASSERT_EQ(Thickness(), nThick);
    m_pFrame->MoveWindow(100, 100, 300, 200);
    Layout();
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    m_pFrame->ClientToScreen(&rcClient);
    // The boxes take their places as the non-client area paints.
    m_bar.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CRect rcBar = BarWindowRect();
    CRect rcEdge = m_bar.m_rcSizingEdge, rcClose = m_bar.m_rcCloseBox;
    // Both rectangles are relative to the bar's window; they are moved to screen coordinates to be
    // compared with the frame's client area.
    rcEdge.OffsetRect(rcBar.left, rcBar.top);
    rcClose.OffsetRect(rcBar.left, rcBar.top);
    CRect rcShown;
    EXPECT_LT(Thickness(), nThick);
    // An intersection equal to the rectangle itself means that it lies wholly inside the frame's
    // client area, not merely overlapping it.
    EXPECT_TRUE(rcShown.IntersectRect(rcEdge, rcClient) && rcShown == rcEdge);
    EXPECT_TRUE(rcShown.IntersectRect(rcClose, rcClient) && rcShown == rcClose);
    // The bar keeps its own size: the frame growing again shows all of it.
    EXPECT_EQ(m_bar.IsDockedTopBottom() ? m_bar.m_sizeTopBottom.cy : m_bar.m_sizeLeftRight.cx, nThick);
    // Large enough for the 500 wide and the 350 high bars to fit again.
    m_pFrame->MoveWindow(100, 100, 900, 700);
    Layout();
    EXPECT_EQ(Thickness(), nThick);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShrinkTest,
                         ::testing::Values(ShrinkCase{AFX_IDW_DOCKBAR_LEFT, CSize(500, 100)},
                                           ShrinkCase{AFX_IDW_DOCKBAR_RIGHT, CSize(500, 100)},
                                           ShrinkCase{AFX_IDW_DOCKBAR_TOP, CSize(100, 350)},
                                           ShrinkCase{AFX_IDW_DOCKBAR_BOTTOM, CSize(100, 350)}));

struct DynCase {
    // The length asked for, or -1 when none is given.
    int nLength;
    DWORD dwMode;
    CSize sizeAnswer;
    // What the bar remembers afterwards, which can differ from what it answered.
    CSize sizeFloatingAfter;
};

class DynamicLayoutTest : public BarFixture, public ::testing::WithParamInterface<DynCase> {};

TEST_P(DynamicLayoutTest, FloatingHeightAtOnceWidthOnCommit)
{
    MakeFrame();
    CreateBar(CSize(200, 200));
    const DynCase& c = GetParam();
    EXPECT_EQ(m_bar.CalcDynamicLayout(c.nLength, c.dwMode), c.sizeAnswer);
    EXPECT_EQ(m_bar.m_sizeFloating, c.sizeFloatingAfter);
}

// With LM_LENGTHY the length is a height and is stored at once; otherwise it is a width, stored
// only with LM_COMMIT. So 150 without flags answers 150 x 200 but leaves 200 x 200 stored. A
// length of 10 is raised to the smallest size, 32. LM_MRUWIDTH answers the stored size and ignores
// the 150.
INSTANTIATE_TEST_SUITE_P(
    Modes, DynamicLayoutTest,
    ::testing::Values(DynCase{150, LM_LENGTHY, CSize(200, 150), CSize(200, 150)},
                      DynCase{10, LM_LENGTHY, CSize(200, 32), CSize(200, 32)},
                      DynCase{150, 0, CSize(150, 200), CSize(200, 200)},
                      DynCase{10, LM_HORZ, CSize(32, 200), CSize(200, 200)},
                      DynCase{150, LM_COMMIT, CSize(150, 200), CSize(150, 200)},
                      DynCase{150, LM_MRUWIDTH | LM_COMMIT, CSize(200, 200), CSize(200, 200)},
                      DynCase{-1, LM_HORZ | LM_HORZDOCK | LM_STRETCH, CSize(32767, 200), CSize(200, 200)},
                      DynCase{-1, LM_VERTDOCK | LM_STRETCH, CSize(200, 32767), CSize(200, 200)}));

TEST_F(BarFixture, DockedLayoutAsksForADelayedLayout)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(200, 200));
    // Docking may have left the flag set, so it is cleared first; otherwise the checks could not
    // tell which call set it.
    m_pFrame->m_nIdleFlags &= ~CFrameWnd::idleLayout;
    m_bar.CalcDynamicLayout(100, LM_VERTDOCK);
    EXPECT_FALSE(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout);
    // The same mode with -1 in place of a length sets the flag, while the call with 100 left it
    // clear.
    m_bar.CalcDynamicLayout(-1, LM_VERTDOCK);
    EXPECT_TRUE(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout);
}

}  // namespace
