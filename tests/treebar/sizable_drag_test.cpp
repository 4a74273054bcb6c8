// SPDX-License-Identifier: Apache-2.0
// The edge drag of a docked sizable bar driven by mouse events: bounds,
// keep and cancel, live and outline modes, the largest size, the cursor.
#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <set>
#include <vector>

#include "tests/treebar/BarFixture.h"
#include "framework/Cursor.h"
#include "framework/Idle.h"
#include "framework/Settings.h"
#include "framework/StatusBar.h"
#include "res/resource.h"

namespace {

const char kDesktopKey[] = "Control Panel\\desktop";
const char kDragValue[] = "DragfullWindows";

// Settings in a folder of the test's own; the desktop value as the case says.
struct DragFixture : fixture::BarFixture {
    // QTemporaryDir deletes the folder when the fixture object goes, which is after TearDown has
    // turned the settings away from it. GoogleTest builds a new object for each test, so a desktop
    // value set in one case does not reach the next.
    QTemporaryDir m_dir;
    void SetUp() override { AfxSetSettingsFolder(m_dir.path().toUtf8().constData()); }
    void TearDown() override
    {
        fixture::BarFixture::TearDown();
        AfxSetSettingsFolder("");
    }
    // Call it before Press: the drag takes its mode at the press, and a value written later counts
    // from the next drag on. A null pszValue stands for no value.
    void SetDragFull(const char* pszValue) { AfxWriteDesktopValue(kDesktopKey, kDragValue, pszValue); }
    QPoint EdgeMiddle() const
    {
        // The edge rectangle is in the bar's window coordinates, which the mouse helpers below use
        // unchanged as widget coordinates. A bar docked left and 100 wide has its edge at x 94 to
        // 99, so the middle is x = 96.
        CPoint pt = m_bar.m_rcSizingEdge.CenterPoint();
        return QPoint(pt.x, pt.y);
    }
    void Press(QPoint pt) { QTest::mousePress(BarWidget(), Qt::LeftButton, {}, pt); }
    void MoveTo(QPoint pt) { QTest::mouseMove(BarWidget(), pt); }
    void Release(QPoint pt) { QTest::mouseRelease(BarWidget(), Qt::LeftButton, {}, pt); }
    CSize DockedSize() const { return m_bar.IsDockedTopBottom() ? m_bar.m_sizeTopBottom : m_bar.m_sizeLeftRight; }
    // Measures the window as it stands, across the side it is docked to. The sizes in m_bar follow
    // the mouse during a drag, but this one changes only once a layout has run.
    int Thickness() const { return m_bar.IsDockedTopBottom() ? BarSize().cy : BarSize().cx; }
};

struct DragCase {
    UINT nDockBarId;
    QPoint ptDelta;
    int nThickness;   // after the release, from 100
};

class EdgeDragTest : public DragFixture, public ::testing::WithParamInterface<DragCase> {};

// No desktop value is set, so this drag runs in outline mode: the window stays where it is until
// the release, and the widget coordinates of the moves keep their meaning, even for the right and
// bottom bars, whose origin would shift as they grow.
TEST_P(EdgeDragTest, DraggingTheEdgeResizesWithinTheSmallestSize)
{
    const DragCase& c = GetParam();
    SetUpDocked(c.nDockBarId, CSize(100, 100));
    ASSERT_EQ(Thickness(), 100);
    QPoint pt = EdgeMiddle();
    Press(pt);
    ASSERT_TRUE(m_bar.m_bEdgeDrag);
    EXPECT_EQ(CWnd::GetCapture(), &m_bar);
    // The halfway stop shows that the size is reckoned from the press and not summed up over the
    // moves: for a delta of 30 the moves are at 15 and 30, which gives 130 and not 145.
    MoveTo(pt + c.ptDelta / 2);
    MoveTo(pt + c.ptDelta);
    Release(pt + c.ptDelta);
    EXPECT_FALSE(m_bar.m_bEdgeDrag);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    Layout();
    EXPECT_EQ(Thickness(), c.nThickness);
}

// The smallest thickness is 32: a pull of 90 away from the middle would leave 10 and stops there.
// The bottom bar pulled down by 30 stays above it, at 70.
INSTANTIATE_TEST_SUITE_P(Sides, EdgeDragTest,
                         ::testing::Values(DragCase{AFX_IDW_DOCKBAR_TOP, QPoint(0, 30), 130},
                                           DragCase{AFX_IDW_DOCKBAR_TOP, QPoint(0, -90), 32},
                                           DragCase{AFX_IDW_DOCKBAR_BOTTOM, QPoint(0, -30), 130},
                                           DragCase{AFX_IDW_DOCKBAR_BOTTOM, QPoint(0, 30), 70},
                                           DragCase{AFX_IDW_DOCKBAR_LEFT, QPoint(30, 0), 130},
                                           DragCase{AFX_IDW_DOCKBAR_RIGHT, QPoint(-30, 0), 130},
                                           DragCase{AFX_IDW_DOCKBAR_RIGHT, QPoint(90, 0), 32}));

enum class EEnd { LeftUp, RightDown, CaptureTaken, Escape };

struct EndCase {
    EEnd end;
    int nThickness;
};

class EdgeDragEndTest : public DragFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EdgeDragEndTest, OnlyTheLeftButtonKeepsTheNewSize)
{
    SetUpDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 100));
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, "other", WS_CHILD | WS_VISIBLE, CRect(300, 200, 350, 250), m_pFrame, 77));
    QPoint pt = EdgeMiddle();
    Press(pt);
    MoveTo(pt + QPoint(0, 40));
    EXPECT_EQ(m_bar.m_sizeTopBottom.cy, 140);
    // Every layout asks for the next one; the end of the drag must ask itself.
    m_pFrame->m_nIdleFlags &= ~CFrameWnd::idleLayout;
    switch (GetParam().end) {
    case EEnd::LeftUp: Release(pt + QPoint(0, 40)); break;
    case EEnd::RightDown: QTest::mousePress(BarWidget(), Qt::RightButton, {}, pt + QPoint(0, 40)); break;
    case EEnd::CaptureTaken:
        other.SetCapture();
        EXPECT_EQ(CWnd::GetCapture(), &other);   // the drag's end leaves it to the taker
        CWnd::ReleaseCapture();
        break;
    case EEnd::Escape: {
        // Before any accelerator of the key: the frame's Escape does not fire.
        int nAccelerator = 0;
        QAction accelerator(m_pFrame->GetWidget());
        accelerator.setShortcut(Qt::Key_Escape);
        accelerator.setShortcutContext(Qt::WindowShortcut);
        QObject::connect(&accelerator, &QAction::triggered, [&] { ++nAccelerator; });
        m_pFrame->GetWidget()->addAction(&accelerator);
        m_pFrame->GetWidget()->setFocus();
        QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_Escape);
        EXPECT_EQ(nAccelerator, 0);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        // Once the drag is over the key is the accelerator's again.
        QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_Escape);
        EXPECT_EQ(nAccelerator, 1);
        break;
    }
    }
    EXPECT_FALSE(m_bar.m_bEdgeDrag);
    EXPECT_EQ(CWnd::GetLockedWindow(), nullptr);
    EXPECT_TRUE(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout);
    AfxRunIdle();
    EXPECT_EQ(Thickness(), GetParam().nThickness);
    other.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Ends, EdgeDragEndTest,
                         ::testing::Values(EndCase{EEnd::LeftUp, 140}, EndCase{EEnd::RightDown, 100},
                                           EndCase{EEnd::CaptureTaken, 100}, EndCase{EEnd::Escape, 100}));

enum class EPress { OnTheEdge, OnTheCloseBox, None };

struct ReleaseCase {
    EPress press;        // the press before the release on the edge
    bool bButtonHeld;    // the left button still down when the release arrives
    bool bDrag;
};

class ReleaseOnEdgeTest : public DragFixture, public ::testing::WithParamInterface<ReleaseCase> {};

// The handlers are called directly with a hit-test code, so the case decides which press went
// before and whether the button is down. A release over the edge starts a drag when the press
// before it was on the edge and the button is still held; the other combinations start nothing.
TEST_P(ReleaseOnEdgeTest, BeginsADragOnlyAfterAPressThereWithTheButtonStillHeld)
{
    const ReleaseCase& c = GetParam();
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(100, 100));
    CRect rc = BarWindowRect();
    // The non-client handlers take screen points, so the bar's window origin is added to the
    // edge's middle.
    CPoint ptScreen(rc.left + EdgeMiddle().x(), rc.top + EdgeMiddle().y());
    QWidget* pFrameClient = m_pFrame->GetClientWidget();
    // A press on the frame at (400, 300), away from the 100-wide bar on the left, makes the left
    // button count as down without the bar seeing a press.
    if (c.bButtonHeld) QTest::mousePress(pFrameClient, Qt::LeftButton, {}, QPoint(400, 300));
    // The second press of a double click: it starts nothing itself.
    if (c.press == EPress::OnTheEdge) m_bar.OnNcLButtonDblClk(HTSIZE, ptScreen);
    if (c.press == EPress::OnTheCloseBox) m_bar.OnNcLButtonDown(HTSYSMENU, ptScreen);
    ASSERT_FALSE(m_bar.m_bEdgeDrag);
    m_bar.OnNcLButtonUp(HTSIZE, ptScreen);
    EXPECT_EQ(m_bar.m_bEdgeDrag != FALSE, c.bDrag);
    if (c.bDrag) {
        EXPECT_EQ(m_bar.m_ptDragAnchor, ptScreen);
        m_bar.OnNcLButtonDown(HTSIZE, ptScreen);   // nothing at all during a drag
        EXPECT_TRUE(m_bar.m_bEdgeDrag);
        // Ends the drag, so that the check after the second release tells whether that release
        // began a new one.
        m_bar.EndEdgeDrag(FALSE);
    }
    // A second release has no press before it.
    m_bar.OnNcLButtonUp(HTSIZE, ptScreen);
    // The first release used up the press, so the result is the same whether or not it began a
    // drag.
    EXPECT_FALSE(m_bar.m_bEdgeDrag);
    if (c.bButtonHeld) QTest::mouseRelease(pFrameClient, Qt::LeftButton, {}, QPoint(400, 300));
}

INSTANTIATE_TEST_SUITE_P(Presses, ReleaseOnEdgeTest,
                         ::testing::Values(ReleaseCase{EPress::OnTheEdge, true, true},
                                           ReleaseCase{EPress::OnTheEdge, false, false},
                                           ReleaseCase{EPress::OnTheCloseBox, true, false},
                                           ReleaseCase{EPress::None, true, false}));

struct NcDuringDragCase {
    bool bPress;     // a press, else a release
    UINT nHitTest;
    CPoint ptWindow; // where, in the bar's window coordinates
};

class NcDuringDragTest : public DragFixture, public ::testing::WithParamInterface<NcDuringDragCase> {};

// Under the drag's capture the platform sends no non-client message, but
// another sender may: none of them starts, moves, hides or floats anything.
TEST_P(NcDuringDragTest, ChangesNothing)
{
    const NcDuringDragCase& c = GetParam();
    SetDragFull("1");   // live: the bar's own picture stays unlocked and comparable
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(100, 100));
    m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);   // places the boxes
    QPoint pt = EdgeMiddle();
    Press(pt);
    MoveTo(pt + QPoint(40, 0));
    ASSERT_EQ(m_bar.m_sizeLeftRight.cx, 140);
    const CPoint ptAnchor = m_bar.m_ptDragAnchor;
    // copy() takes the pixels out of the backing image, which goes on changing as the bar is
    // drawn.
    const QImage imgBefore = m_bar.GetBackingImage().copy();
    CRect rc = BarWindowRect();
    // The test runs no idle pass between the move and the message, so the window is still 100 wide
    // and the boxes are where the cases expect them, although the stored width is 140.
    CPoint ptScreen(rc.left + c.ptWindow.x, rc.top + c.ptWindow.y);
    if (c.bPress)
        m_bar.OnNcLButtonDown(c.nHitTest, ptScreen);
    else
        m_bar.OnNcLButtonUp(c.nHitTest, ptScreen);
    EXPECT_TRUE(m_bar.m_bEdgeDrag);
    EXPECT_EQ(CWnd::GetCapture(), &m_bar);
    // A press that began the drag anew would put 140 here, and the cancel below would then restore
    // 140 instead of 100.
    EXPECT_EQ(m_bar.m_sizeBeforeDrag, CSize(100, 100));
    EXPECT_EQ(m_bar.m_ptDragAnchor, ptAnchor);
    EXPECT_EQ(m_bar.m_sizeLeftRight.cx, 140);
    EXPECT_TRUE(m_bar.IsWindowVisible());
    EXPECT_FALSE(m_bar.IsFloating());
    EXPECT_FALSE(m_bar.m_pDockContext->IsTracking());
    EXPECT_TRUE(m_bar.GetBackingImage() == imgBefore);   // no box drawn pressed or raised
    // The drag goes on from where it began, and a cancel gives the old size back.
    MoveTo(pt + QPoint(20, 0));
    // 100 + 20, reckoned from the old anchor and size; a drag begun anew on the edge at 140 would
    // give 160.
    EXPECT_EQ(m_bar.m_sizeLeftRight.cx, 120);
    QTest::mousePress(BarWidget(), Qt::RightButton, {}, pt + QPoint(20, 0));
    EXPECT_FALSE(m_bar.m_bEdgeDrag);
    AfxRunIdle();
    EXPECT_EQ(Thickness(), 100);
    QTest::mouseRelease(BarWidget(), Qt::RightButton, {}, pt + QPoint(20, 0));
}

// Left-docked and 100 wide: close box (79, 3, 90, 14), float box (66, 3, 77, 14),
// sizing edge (94, 1, 99, h - 1).
INSTANTIATE_TEST_SUITE_P(Messages, NcDuringDragTest,
                         ::testing::Values(NcDuringDragCase{true, HTSIZE, CPoint(96, 30)},
                                           NcDuringDragCase{true, HTSYSMENU, CPoint(84, 8)},
                                           NcDuringDragCase{true, HTMINBUTTON, CPoint(71, 8)},
                                           NcDuringDragCase{false, HTSIZE, CPoint(96, 30)},
                                           NcDuringDragCase{false, HTSYSMENU, CPoint(84, 8)},
                                           NcDuringDragCase{false, HTMINBUTTON, CPoint(71, 8)}));

TEST_F(DragFixture, ADoubleClickOnTheEdgeLeavesNoDragBehind)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(100, 100));
    // As the platform delivers one: press, release, the second press as a
    // double click, release.
    QPoint pt = EdgeMiddle();
    Press(pt);
    Release(pt);
    QTest::mouseDClick(BarWidget(), Qt::LeftButton, {}, pt);
    Release(pt);
    EXPECT_FALSE(m_bar.m_bEdgeDrag);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // A drag left behind would follow this move and store 140.
    MoveTo(pt + QPoint(40, 0));
    EXPECT_EQ(m_bar.m_sizeLeftRight.cx, 100);
    AfxRunIdle();
    EXPECT_EQ(Thickness(), 100);
}

// The ways the platform takes the mouse from a drag without another window
// of ours taking the capture.
enum class ELoss { Deactivated, Hidden, ApplicationInactive, ButtonUpUnseen };

class MouseLossTest : public DragFixture, public ::testing::WithParamInterface<ELoss> {};

TEST_P(MouseLossTest, EndsTheDragAndRestoresTheSize)
{
    SetUpDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 100));
    m_pFrame->GetWidget()->activateWindow();
    // The frame has to be active first, or the Deactivated case would have nothing to lose.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame->GetWidget()));
    QPoint pt = EdgeMiddle();
    Press(pt);
    MoveTo(pt + QPoint(0, 40));
    ASSERT_EQ(m_bar.m_sizeTopBottom.cy, 140);
    // Declared before the switch so that it stays open, and active, until the checks are done; the
    // other cases do not show it.
    QWidget other;
    switch (GetParam()) {
    case ELoss::Deactivated:
        other.setGeometry(900, 100, 50, 50);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        break;
    case ELoss::Hidden: m_pFrame->ShowWindow(SW_HIDE); break;
    case ELoss::ApplicationInactive: {
        // Sent straight to the application object and handled before sendEvent returns, so nothing
        // depends on the window system taking the focus away.
        QApplicationStateChangeEvent e(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &e);
        break;
    }
    case ELoss::ButtonUpUnseen: {
        QPoint ptMove = pt + QPoint(0, 60);
        // Built by hand because QTest would report the pressed button as still down. A move
        // without buttons tells the bar that the release went elsewhere; the stored 100, not 160,
        // shows that the move itself is not applied.
        QMouseEvent e(QEvent::MouseMove, ptMove, BarWidget()->mapToGlobal(ptMove), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(BarWidget(), &e);
        break;
    }
    }
    EXPECT_FALSE(m_bar.m_bEdgeDrag);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetLockedWindow(), nullptr);
    EXPECT_EQ(m_bar.m_sizeTopBottom.cy, 100);
    m_pFrame->ShowWindow(SW_SHOW);
    AfxRunIdle();
    EXPECT_EQ(Thickness(), 100);
    Release(pt);
}

INSTANTIATE_TEST_SUITE_P(Ways, MouseLossTest,
                         ::testing::Values(ELoss::Deactivated, ELoss::Hidden, ELoss::ApplicationInactive,
                                           ELoss::ButtonUpUnseen));

struct ModeCase {
    const char* pszValue;   // null: no value
    BOOL bLive;
};

class DragModeTest : public DragFixture, public ::testing::WithParamInterface<ModeCase> {};

// The rows of the frame's locked picture that differ between two copies.
std::set<int> ChangedRows(const QImage& a, const QImage& b)
{
    // Ordered and without duplicates, so it can be compared with a written-out set of rows. b is
    // read at a's coordinates and must be at least as large.
    std::set<int> rows;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                rows.insert(y);
                break;
            }
    return rows;
}

TEST_P(DragModeTest, LiveLaysOutAsItGoesOutlineDrawsALineAndWaits)
{
    SetDragFull(GetParam().pszValue);
    SetUpDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 100));
    EXPECT_EQ(m_bar.IsLiveDragEnabled(), GetParam().bLive);
    QPoint pt = EdgeMiddle();
    Press(pt);
    EXPECT_EQ(m_bar.m_bLiveDrag, GetParam().bLive);
    if (GetParam().bLive) {
        EXPECT_EQ(CWnd::GetLockedWindow(), nullptr);
        m_pFrame->m_nIdleFlags &= ~CFrameWnd::idleLayout;   // every layout asks for the next one
        MoveTo(pt + QPoint(0, 30));
        EXPECT_TRUE(m_pFrame->m_nIdleFlags & CFrameWnd::idleLayout);   // the move asks itself
        AfxRunIdle();
        EXPECT_EQ(Thickness(), 130);
    } else {
        ASSERT_EQ(CWnd::GetLockedWindow(), m_pFrame);
        // The copy is made after the press, so it already shows the line at its starting place.
        // That is why the comparison below finds the rows it left as well as the ones it reached.
        QImage imgBefore = m_pFrame->GetLockImage()->copy();
        MoveTo(pt + QPoint(0, 30));
        AfxRunIdle();
        EXPECT_EQ(Thickness(), 100);
        // The line (3 rows inside the 5-pixel edge) left its old place for one 30 lower.
        CRect rcBar = BarWindowRect(), rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        // Top of the line in the frame's picture: the bar's offset in the frame, then the edge's
        // top, then one row because the line is inset by one in the edge. With the edge at 94 to
        // 99 the line covers bar rows 95 to 97, and 125 to 127 after the move.
        int y = rcBar.top - rcFrame.top + m_bar.m_rcSizingEdge.top + 1;
        EXPECT_EQ(ChangedRows(imgBefore, *m_pFrame->GetLockImage()),
                  (std::set<int>{y, y + 1, y + 2, y + 30, y + 31, y + 32}));
    }
    Release(pt + QPoint(0, 30));
    EXPECT_EQ(CWnd::GetLockedWindow(), nullptr);
    AfxRunIdle();
    EXPECT_EQ(Thickness(), 130);
}

// The value has to be exactly 1 for live mode: 10 and 1111 begin with it and still give the
// outline, as does a missing value.
INSTANTIATE_TEST_SUITE_P(Values, DragModeTest,
                         ::testing::Values(ModeCase{"1", TRUE}, ModeCase{"0", FALSE}, ModeCase{nullptr, FALSE},
                                           ModeCase{"10", FALSE}, ModeCase{"1111", FALSE}));

// The value is read from the test's own settings, again at every drag's start.
TEST_F(DragFixture, EachDragReadsTheDesktopSettingAgain)
{
    SetUpDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 100));
    QPoint pt = EdgeMiddle();
    for (const char* pszValue : {"1", "0", "1"}) {
        SetDragFull(pszValue);
        Press(pt);
        EXPECT_EQ(m_bar.m_bLiveDrag, pszValue[0] == '1') << pszValue;
        EXPECT_EQ(CWnd::GetLockedWindow(), pszValue[0] == '1' ? nullptr : m_pFrame) << pszValue;
        // Released where it was pressed, so the bar stays 100 high and pt is still on the edge in
        // the next round.
        Release(pt);
        EXPECT_FALSE(m_bar.m_bEdgeDrag);
    }
}

struct LargestCase {
    UINT nDockBarId;
    UINT nFacingId;   // the dock bar on the other side of the frame
    QPoint ptDelta;
};

class LargestSizeTest : public DragFixture, public ::testing::WithParamInterface<LargestCase> {};

TEST_P(LargestSizeTest, TheBarStopsFourPixelsShortOfTheFacingDockBar)
{
    const LargestCase& c = GetParam();
    SetUpDocked(c.nDockBarId, CSize(100, 100));
    QPoint pt = EdgeMiddle();
    Press(pt);
    MoveTo(pt + c.ptDelta);
    Release(pt + c.ptDelta);
    Layout();
    CRect rcOwn, rcFacing;
    m_pFrame->GetControlBar(c.nDockBarId)->GetWindowRect(&rcOwn);
    m_pFrame->GetControlBar(c.nFacingId)->GetWindowRect(&rcFacing);
    // Holds for the left and top bars, whose facing bar has the larger coordinates. A right or
    // bottom case would need the difference the other way round.
    if (m_bar.IsDockedTopBottom())
        EXPECT_EQ(rcFacing.top - rcOwn.bottom, 4);
    else
        EXPECT_EQ(rcFacing.left - rcOwn.right, 4);
}

INSTANTIATE_TEST_SUITE_P(Sides, LargestSizeTest,
                         ::testing::Values(LargestCase{AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, QPoint(2000, 0)},
                                           LargestCase{AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, QPoint(0, 2000)}));

struct AxisCase {
    UINT nDockBarId;
    std::vector<UINT> subtracted;   // the bars whose window sizes come off the client size
};

class LargestSizeSumTest : public DragFixture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(LargestSizeSumTest, SubtractsTheBarsOfTheAxisAndAddsTheBarsOwnSize)
{
    MakeFrame();
    CStatusBar status;
    ASSERT_TRUE(status.Create(m_pFrame));
    const UINT indicators[] = {ID_SEPARATOR};
    status.SetIndicators(indicators, 1);
    CreateBar(CSize(90, 70));
    Dock(GetParam().nDockBarId);
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    // The bar's own size is added because its dock bar, which is taken off below, already contains
    // it. The 4 is the gap that stays free.
    CSize size(rcClient.Width() - 4 + 90, rcClient.Height() - 4 + 70);
    for (UINT nID : GetParam().subtracted) {
        CRect rc;
        m_pFrame->GetControlBar(nID)->GetWindowRect(&rc);
        // Both extents come off, not just the one across the side, so for a left bar the heights
        // of the two side dock bars reduce cy as well.
        size = size - rc.Size();
    }
    EXPECT_EQ(m_bar.CalcLargestSize(), size);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, LargestSizeSumTest,
    ::testing::Values(AxisCase{AFX_IDW_DOCKBAR_LEFT, {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}},
                      AxisCase{AFX_IDW_DOCKBAR_BOTTOM,
                               {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_STATUS_BAR}}));

// Points of a left-docked bar 100 wide and as high as the frame's left side
// that are no sizing edge, though outside the client area.
enum class EPlace { Gripper, LeftBorder, BottomStrip };

class CursorAfterEdgeTest : public DragFixture, public ::testing::WithParamInterface<EPlace> {};

TEST_P(CursorAfterEdgeTest, TheArrowComesBackOverTheRestOfTheNonClientArea)
{
    SetUpDocked(AFX_IDW_DOCKBAR_LEFT, CSize(100, 100));
    CSize size = BarSize();
    QPoint pt;
    switch (GetParam()) {
    case EPlace::Gripper: pt = QPoint(50, 8); break;
    case EPlace::LeftBorder: pt = QPoint(0, size.cy / 2); break;
    case EPlace::BottomStrip: pt = QPoint(50, size.cy - 3); break;
    }
    ASSERT_FALSE(m_bar.GetClientRectInWindow().PtInRect(CPoint(pt.x(), pt.y())));
    // The hit test answers HTCLIENT here although the point is outside the client rectangle, so
    // the sizing cursor has to give way for that answer too.
    ASSERT_EQ(m_bar.OnNcHitTest(CPoint(BarWindowRect().left + pt.x(), BarWindowRect().top + pt.y())), HTCLIENT);
    MoveTo(EdgeMiddle());
    // Without a sizing cursor first, an arrow afterwards would prove nothing.
    ASSERT_NE(BarWidget()->cursor().shape(), Qt::ArrowCursor);
    MoveTo(pt);
    EXPECT_EQ(BarWidget()->cursor().shape(), Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(Places, CursorAfterEdgeTest,
                         ::testing::Values(EPlace::Gripper, EPlace::LeftBorder, EPlace::BottomStrip));

TEST_F(DragFixture, SizingCursorIsLoadedOncePerOrientation)
{
    // Static, as the cursor below is, so the addresses handed to AfxRegisterCursor stay valid
    // after the test.
    static const uint32_t pixels[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    static const AFX_CURSOR cursor = {AFX_IDC_VSPLITBAR, 2, 2, 1, 1, pixels};
    AfxRegisterCursor(&cursor);
    SetUpDocked(AFX_IDW_DOCKBAR_TOP, CSize(100, 100));
    ASSERT_TRUE(m_bar.OnSetCursor(&m_bar, HTSIZE, WM_MOUSEMOVE));
    HCURSOR hVert = GetCursor();
    ASSERT_NE(hVert, nullptr);
    EXPECT_NE(hVert, LoadCursor(nullptr, IDC_SIZENS));
    m_bar.OnSetCursor(&m_bar, HTSIZE, WM_MOUSEMOVE);
    EXPECT_EQ(GetCursor(), hVert);   // not loaded again
    // The cursor kept for the top side must not serve here; the other orientation has one of its
    // own.
    Dock(AFX_IDW_DOCKBAR_LEFT);
    m_bar.OnSetCursor(&m_bar, HTSIZE, WM_MOUSEMOVE);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));   // no such resource: the system's
    m_bar.OnSetCursor(&m_bar, HTCLIENT, WM_MOUSEMOVE);
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
}

}  // namespace
