// SPDX-License-Identifier: Apache-2.0
// The bar's arithmetic by side: non-client layout, gripper places, the size an
// edge drag asks for and the drag line.
#include <gtest/gtest.h>

#include "treebar/SizableBarGeometry.h"
#include "framework/WndTypes.h"

namespace {

struct NcCase {
    EDockSide side;
    int nGripper;
    CRect rcClient;   // for a 200 x 400 window at the origin
    CRect rcEdge;
};

class NcLayoutTest : public ::testing::TestWithParam<NcCase> {};

TEST_P(NcLayoutTest, DeflatesByTheSideAndPutsTheEdgeTowardTheMiddle)
{
    const NcCase& c = GetParam();
    // A left bar with a 12-pixel gripper: 0 + 2 on the left, 2 + 12 on top, 200 - 2 - 5 on the
    // right and 400 - 6 at the bottom give (2, 14, 193, 394). The edge keeps one pixel from the
    // window's rim: 194 to 199 across, 1 to 399 down. For top and bottom bars the gripper takes
    // its room on the left.
    CBarNcLayout layout = CalcBarNcLayout(c.side, CRect(0, 0, 200, 400), CSize(200, 400), c.nGripper, 5);
    EXPECT_EQ(layout.rcClient, c.rcClient);
    EXPECT_EQ(layout.rcSizingEdge, c.rcEdge);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, NcLayoutTest,
    ::testing::Values(NcCase{EDockSide::Left, 12, CRect(2, 14, 193, 394), CRect(194, 1, 199, 399)},
                      NcCase{EDockSide::Left, 0, CRect(2, 2, 193, 394), CRect(194, 1, 199, 399)},
                      NcCase{EDockSide::Right, 12, CRect(7, 14, 198, 394), CRect(1, 1, 6, 399)},
                      NcCase{EDockSide::Top, 12, CRect(14, 2, 198, 393), CRect(1, 394, 199, 399)},
                      NcCase{EDockSide::Bottom, 12, CRect(14, 7, 198, 398), CRect(1, 1, 199, 6)},
                      NcCase{EDockSide::None, 12, CRect(0, 0, 200, 400), CRect()}));

TEST(NcLayoutTest, EdgeComesFromThePresentWindowNotTheProposedRectangle)
{
    // The client comes from the proposed rectangle: its bottom is 70 - 2 - 5 = 63. The edge comes
    // from the size 300 x 100: 94 to 99 down, whatever the proposal says.
    CBarNcLayout layout = CalcBarNcLayout(EDockSide::Top, CRect(10, 20, 110, 70), CSize(300, 100), 0, 5);
    EXPECT_EQ(layout.rcClient, CRect(12, 22, 108, 63));
    EXPECT_EQ(layout.rcSizingEdge, CRect(1, 94, 299, 99));
}

TEST(DockSideTest, DockBarIdsNameTheSides)
{
    EXPECT_EQ(DockSideFromId(AFX_IDW_DOCKBAR_TOP), EDockSide::Top);
    EXPECT_EQ(DockSideFromId(AFX_IDW_DOCKBAR_LEFT), EDockSide::Left);
    EXPECT_EQ(DockSideFromId(AFX_IDW_DOCKBAR_RIGHT), EDockSide::Right);
    EXPECT_EQ(DockSideFromId(AFX_IDW_DOCKBAR_BOTTOM), EDockSide::Bottom);
    // The floating dock bar and an id of 0 give None, which the layout functions take as no
    // borders, no edge and no gripper.
    EXPECT_EQ(DockSideFromId(AFX_IDW_DOCKBAR_FLOAT), EDockSide::None);
    EXPECT_EQ(DockSideFromId(0), EDockSide::None);
}

struct GripperCase {
    EDockSide side;
    CSize sizeWindow;
    CGripperLayout expected;
};

class GripperLayoutTest : public ::testing::TestWithParam<GripperCase> {};

TEST_P(GripperLayoutTest, BoxesAndLinesSitAtTheirFixedPlaces)
{
    const GripperCase& c = GetParam();
    CGripperLayout layout;
    ASSERT_TRUE(CalcGripperLayout(c.side, c.sizeWindow, &layout));
    EXPECT_EQ(layout.rcCloseBox, c.expected.rcCloseBox);
    EXPECT_EQ(layout.rcFloatBox, c.expected.rcFloatBox);
    EXPECT_EQ(layout.rcGripLine1, c.expected.rcGripLine1);
    EXPECT_EQ(layout.rcGripLine2, c.expected.rcGripLine2);
}

// On left and right bars the boxes are measured from the right: 200 - 10 = 190 for the close box,
// 11 wide, then a gap of 2, and the lines stop 4 short of the float box at 162. On top and bottom
// bars the boxes are fixed and the lines run from 38 to 10 short of the height.
INSTANTIATE_TEST_SUITE_P(
    Sides, GripperLayoutTest,
    ::testing::Values(
        GripperCase{EDockSide::Left, CSize(200, 400),
                    {CRect(179, 3, 190, 14), CRect(166, 3, 177, 14), CRect(10, 5, 162, 8), CRect(10, 9, 162, 12)}},
        GripperCase{EDockSide::Right, CSize(150, 300),
                    {CRect(129, 3, 140, 14), CRect(116, 3, 127, 14), CRect(10, 5, 112, 8), CRect(10, 9, 112, 12)}},
        GripperCase{EDockSide::Top, CSize(500, 100),
                    {CRect(3, 10, 15, 22), CRect(3, 23, 15, 35), CRect(5, 38, 8, 90), CRect(9, 38, 12, 90)}},
        GripperCase{EDockSide::Bottom, CSize(500, 60),
                    {CRect(3, 10, 15, 22), CRect(3, 23, 15, 35), CRect(5, 38, 8, 50), CRect(9, 38, 12, 50)}}));

TEST(GripperLayoutTest, NoGripperWhenNotDocked)
{
    CGripperLayout layout;
    EXPECT_FALSE(CalcGripperLayout(EDockSide::None, CSize(200, 200), &layout));
}

struct DragCase {
    EDockSide side;
    CPoint ptDelta;
    CSize expected;
};

class EdgeDragSizeTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(EdgeDragSizeTest, TowardTheMiddleGrowsWithinTheBounds)
{
    const DragCase& c = GetParam();
    EXPECT_EQ(CalcEdgeDragSize(c.side, CSize(200, 100), c.ptDelta, CSize(32, 32), CSize(400, 300)), c.expected);
}

// Both axes are reckoned: the last case asks for 200 - 500 across and 100 + 500 down and is held
// to 32 and 300.
INSTANTIATE_TEST_SUITE_P(
    Sides, EdgeDragSizeTest,
    ::testing::Values(DragCase{EDockSide::Top, CPoint(0, 30), CSize(200, 130)},
                      DragCase{EDockSide::Top, CPoint(0, -90), CSize(200, 32)},
                      DragCase{EDockSide::Bottom, CPoint(0, -30), CSize(200, 130)},
                      DragCase{EDockSide::Left, CPoint(25, 0), CSize(225, 100)},
                      DragCase{EDockSide::Right, CPoint(-25, 0), CSize(225, 100)},
                      DragCase{EDockSide::Right, CPoint(-500, 0), CSize(400, 100)},
                      DragCase{EDockSide::Left, CPoint(-500, 500), CSize(32, 300)}));

TEST(EdgeDragSizeTest, LargestWinsOverSmallest)
{
    // 50 passes the smallest size and is then cut to 20 x 10. The largest has to be applied last;
    // the other way round the result would be 32 x 32.
    EXPECT_EQ(CalcEdgeDragSize(EDockSide::Top, CSize(50, 50), CPoint(0, 0), CSize(32, 32), CSize(20, 10)),
              CSize(20, 10));
}

struct LineCase {
    EDockSide side;
    CSize sizeNow;
    CRect expected;
};

class DragLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(DragLineTest, FollowsTheChangeOfSize)
{
    const LineCase& c = GetParam();
    // The line is the edge less one pixel on each side, (101, 51, 104, 249), moved by the growth
    // since the size 200 x 100. From 100 to 130 high moves a top bar's line down by 30 and a
    // bottom bar's up by 30. On left and right bars its lower end is four pixels shorter, at 245.
    EXPECT_EQ(CalcDragLineRect(c.side, CRect(100, 50, 105, 250), c.sizeNow, CSize(200, 100)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, DragLineTest,
    ::testing::Values(LineCase{EDockSide::Top, CSize(200, 130), CRect(101, 81, 104, 279)},
                      LineCase{EDockSide::Bottom, CSize(200, 130), CRect(101, 21, 104, 219)},
                      LineCase{EDockSide::Left, CSize(230, 100), CRect(131, 51, 134, 245)},
                      LineCase{EDockSide::Right, CSize(230, 100), CRect(71, 51, 74, 245)},
                      LineCase{EDockSide::None, CSize(230, 130), CRect(101, 51, 104, 249)}));

}  // namespace
