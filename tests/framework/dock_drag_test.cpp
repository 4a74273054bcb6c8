// SPDX-License-Identifier: Apache-2.0
// The dock context: a bar dragged with the mouse to another side, cancelled
// drags, floating and docking back with ToggleDocking.
#include <QMouseEvent>
#include <QTest>

#include "tests/framework/BarTestSupport.h"
#include "framework/DockContext.h"
#include "framework/MiniDockFrameWnd.h"
#include "framework/Resources.h"

namespace {
// Mouse events at screen points, sent to the frame's window.
void MoveTo(CFrameWnd* pFrame, CPoint ptScreen)
{
    // QTest wants points relative to the widget, so the window's corner is taken off: with the
    // frame at (100, 100), screen point (400, 105) becomes (300, 5). The rectangle is read on each
    // call and follows the frame if it moves.
    CRect rc;
    pFrame->GetWindowRect(&rc);
    QTest::mouseMove(pFrame->GetWidget(), QPoint(ptScreen.x - rc.left, ptScreen.y - rc.top));
}
void ReleaseAt(CFrameWnd* pFrame, CPoint ptScreen)
{
    CRect rc;
    pFrame->GetWindowRect(&rc);
    // Sent to the frame although the press went to the bar. The bar holds the capture during a
    // drag, so its dock context gets the event all the same.
    QTest::mouseRelease(pFrame->GetWidget(), Qt::LeftButton, {}, QPoint(ptScreen.x - rc.left, ptScreen.y - rc.top));
}
constexpr UINT ID_TEST_ESCAPE = 32950;
constexpr UINT IDR_TEST_ESCAPE = 950;

// A frame whose accelerator table gives Escape a command of its own.
class CEscapeFrame : public CFrameWnd {
public:
    // Counts how often the accelerator's command arrived, which shows whether the drag or the
    // table took the key.
    int m_nEscapes = 0;
    void OnEscape() { ++m_nEscapes; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEscapeFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_ESCAPE, OnEscape)
END_MESSAGE_MAP()
}  // namespace

// Starts every test with the bar docked on the left, so a cancelled drag is recognised by the bar
// still being there and a finished one by a new side.
struct DockDragFixture : BarFrameFixture {
    void SetUp() override
    {
        BarFrameFixture::SetUp();
        m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_LEFT);
        m_pFrame->RecalcLayout();
    }
    // Presses on the bar: the bar starts its dock context's drag.
    void PressOnBar()
    {
        QTest::mousePress(m_bar.GetClientWidget(), Qt::LeftButton, {}, QPoint(10, 10));
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(m_bar.m_pDockContext->IsTracking());
        ASSERT_EQ(CWnd::GetCapture(), &m_bar);
    }
};

TEST_F(DockDragFixture, DraggedFromTheLeftToTheTop)
{
    PressOnBar();
    EXPECT_EQ(CWnd::GetLockedWindow(), m_pFrame);   // the drag rectangle is drawn over the frame
    // Five pixels below the client area's upper edge, near enough for the top dock bar to become
    // the target.
    CPoint ptTop = FrameClientToScreen(300, 5);
    MoveTo(m_pFrame, ptTop);
    EXPECT_EQ(m_bar.m_pDockContext->GetDropTarget(), DockBar(AFX_IDW_DOCKBAR_TOP));
    // The rectangle already has the bar's horizontal size while the bar itself is still docked on
    // the left.
    EXPECT_EQ(m_bar.m_pDockContext->GetDragRect().Size(), CSize(CFixedBar::HORZ_CX, CFixedBar::HORZ_CY));
    ReleaseAt(m_pFrame, ptTop);
    // The release has to undo all that the press set up: tracking, the capture and the locked
    // window.
    EXPECT_FALSE(m_bar.m_pDockContext->IsTracking());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetLockedWindow(), nullptr);
    EXPECT_EQ(SideOf(&m_bar), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(WindowSize(&m_bar), CSize(CFixedBar::HORZ_CX, CFixedBar::HORZ_CY));
    EXPECT_EQ(DockBar(AFX_IDW_DOCKBAR_LEFT)->GetDockedCount(), 0);
}

TEST_F(DockDragFixture, DroppedInTheMiddleFloats)
{
    PressOnBar();
    CPoint ptMiddle = FrameClientToScreen(300, 200);
    MoveTo(m_pFrame, ptMiddle);
    // No dock bar under the mouse means that the drop will float the bar.
    EXPECT_EQ(m_bar.m_pDockContext->GetDropTarget(), nullptr);
    ReleaseAt(m_pFrame, ptMiddle);
    EXPECT_TRUE(m_bar.IsFloating());
    CFrameWnd* pFloat = m_bar.GetDockingFrame();
    ASSERT_NE(pFloat, m_pFrame);
    EXPECT_TRUE(pFloat->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_EQ(pFloat->GetOwner(), m_pFrame);
    EXPECT_EQ(SideOf(&m_bar), AFX_IDW_DOCKBAR_FLOAT);
    // The floating frame holds the mouse's place of the drag rectangle.
    CRect rcFloat;
    pFloat->GetWindowRect(&rcFloat);
    EXPECT_TRUE(rcFloat.PtInRect(ptMiddle));
    // The dock site stays the main frame while the bar floats in another one.
    EXPECT_EQ(m_bar.m_pDockSite, m_pFrame);
}

TEST_F(DockDragFixture, EscapeRightButtonAndLostCaptureCancel)
{
    enum { kEscape, kRightButton, kCapture };
    for (int nWay : {kEscape, kRightButton, kCapture}) {
        PressOnBar();
        CPoint ptTop = FrameClientToScreen(300, 5);
        MoveTo(m_pFrame, ptTop);
        // Declared inside the loop, so its window is gone before the next way is tried.
        CWnd other;
        if (nWay == kEscape) QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_Escape);
        if (nWay == kRightButton) QTest::mousePress(m_pFrame->GetWidget(), Qt::RightButton, {}, QPoint(300, 50));
        if (nWay == kCapture) {
            ASSERT_TRUE(other.Create(nullptr, "other", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), m_pFrame, 77));
            // Taking the capture away from the bar is what ends the drag in this case.
            other.SetCapture();
        }
        EXPECT_FALSE(m_bar.m_pDockContext->IsTracking()) << nWay;
        EXPECT_EQ(CWnd::GetLockedWindow(), nullptr);
        // In the capture case the other window still holds the mouse. It has to let go before the
        // next PressOnBar, which expects the bar to get the capture.
        CWnd::ReleaseCapture();
        if (nWay == kRightButton) QTest::mouseRelease(m_pFrame->GetWidget(), Qt::RightButton, {}, QPoint(300, 50));
        // Completes the left press that the cancelled drag left open. The release must not dock
        // the bar at the top after all.
        QTest::mouseRelease(m_pFrame->GetWidget(), Qt::LeftButton, {}, QPoint(300, 50));
        EXPECT_EQ(SideOf(&m_bar), AFX_IDW_DOCKBAR_LEFT) << nWay;
    }
}

TEST_F(DockDragFixture, ThePlatformTakingTheMouseCancels)
{
    enum { kDeactivated, kButtonUpUnseen };
    for (int nWay : {kDeactivated, kButtonUpUnseen}) {
        m_pFrame->GetWidget()->activateWindow();
        // The frame has to be active first, or the other window could not take the activation from
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame->GetWidget()));
        PressOnBar();
        CPoint ptTop = FrameClientToScreen(300, 5);
        MoveTo(m_pFrame, ptTop);
        QWidget other;
        if (nWay == kDeactivated) {
            other.setGeometry(900, 100, 50, 50);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        } else {
            QPoint pt(300, 60);
            // A move that reports no pressed button, built by hand: the left button went up
            // without a release event reaching the frame, and the drag must notice this from the
            // move alone.
            QMouseEvent e(QEvent::MouseMove, pt, m_pFrame->GetWidget()->mapToGlobal(pt), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_pFrame->GetWidget(), &e);
        }
        EXPECT_FALSE(m_bar.m_pDockContext->IsTracking()) << nWay;
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << nWay;
        EXPECT_EQ(CWnd::GetLockedWindow(), nullptr) << nWay;
        QTest::mouseRelease(m_pFrame->GetWidget(), Qt::LeftButton, {}, QPoint(300, 50));
        EXPECT_EQ(SideOf(&m_bar), AFX_IDW_DOCKBAR_LEFT) << nWay;
    }
}

TEST_F(DockDragFixture, ToggleFloatsAndDocksBackToTheSameSide)
{
    // Moved away from the side the fixture uses, so that docking back on the right shows the last
    // side was remembered.
    m_pFrame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_RIGHT);
    m_pFrame->RecalcLayout();
    m_bar.m_pDockContext->ToggleDocking();
    EXPECT_TRUE(m_bar.IsFloating());
    EXPECT_EQ(m_bar.GetBarStyle() & CBRS_FLOATING, CBRS_FLOATING);
    EXPECT_TRUE(m_bar.GetDockingFrame()->IsWindowVisible());
    CRect rcFloat;
    m_bar.GetDockingFrame()->GetWindowRect(&rcFloat);
    // A floating bar takes its horizontal size although it was docked vertically, and
    // CalcFrameSize gives the frame size belonging to it.
    EXPECT_EQ(rcFloat.Size(), CMiniDockFrameWnd::CalcFrameSize(CSize(CFixedBar::HORZ_CX, CFixedBar::HORZ_CY)));
    m_bar.m_pDockContext->ToggleDocking();
    EXPECT_FALSE(m_bar.IsFloating());
    EXPECT_EQ(SideOf(&m_bar), AFX_IDW_DOCKBAR_RIGHT);
    // The mask covers all alignment bits and the floating bit, so equality also proves that no
    // other side is set and floating is cleared.
    EXPECT_EQ(m_bar.GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_FLOATING), CBRS_ALIGN_RIGHT);
    EXPECT_EQ(WindowSize(&m_bar), CSize(CFixedBar::VERT_CX, CFixedBar::VERT_CY));
    // Floating again comes back where it floated before.
    m_bar.m_pDockContext->ToggleDocking();
    CRect rcAgain;
    m_bar.GetDockingFrame()->GetWindowRect(&rcAgain);
    EXPECT_EQ(rcAgain.TopLeft(), rcFloat.TopLeft());
}

TEST_F(DockDragFixture, DoubleClickTogglesAndTheEmptyFloatingFrameGoes)
{
    QTest::mouseDClick(m_bar.GetClientWidget(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(m_bar.IsFloating());
    CFrameWnd* pFloat = m_bar.GetDockingFrame();
    // The handle is kept because the frame object itself must not be touched once it has been
    // deleted.
    HWND hFloat = pFloat->m_hWnd;
    m_bar.m_pDockContext->ToggleDocking();
    EXPECT_EQ(SideOf(&m_bar), AFX_IDW_DOCKBAR_LEFT);
    // Still valid to ask at this point: the emptied frame is hidden at once and is gone only after
    // the events below have run.
    EXPECT_FALSE(pFloat->IsWindowVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(CWnd::FromHandle(hFloat), nullptr);
}

TEST(DockDragKeys, EscapeCancelsTheDragBeforeTheFramesAcceleratorTakesIt)
{
    // Static because registration is given a pointer to the table.
    static const AFX_ACCEL_TABLE table = {IDR_TEST_ESCAPE, {{FVIRTKEY | FNOINVERT, VK_ESCAPE, ID_TEST_ESCAPE}}};
    AfxRegisterAccelTable(&table);
    CEscapeFrame* pFrame = new CEscapeFrame;   // deletes itself
    ASSERT_TRUE(pFrame->Create(nullptr, "框架", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 500)));
    ASSERT_TRUE(pFrame->LoadAccelTable(IDR_TEST_ESCAPE));
    CFixedBar bar;
    ASSERT_TRUE(DockOnTheLeft(pFrame, &bar));
    pFrame->GetWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pFrame->GetWidget()));
    // Without a drag the key is the accelerator's.
    QTest::keyClick(pFrame->GetWidget(), Qt::Key_Escape);
    // Shows that the accelerator works at all; otherwise an unchanged count after the drag would
    // prove nothing.
    ASSERT_EQ(pFrame->m_nEscapes, 1);

    QTest::mousePress(bar.GetClientWidget(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(bar.m_pDockContext->IsTracking());
    QTest::keyClick(pFrame->GetWidget(), Qt::Key_Escape);
    EXPECT_FALSE(bar.m_pDockContext->IsTracking());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Still one: the drag used up the second Escape, and the accelerator did not see it.
    EXPECT_EQ(pFrame->m_nEscapes, 1);
    QTest::mouseRelease(bar.GetClientWidget(), Qt::LeftButton, {}, QPoint(10, 10));
    // The bar is a local object, so its window is taken down first, while the frame it is docked
    // in still exists.
    bar.DestroyWindow();
    pFrame->DestroyWindow();
    // Qt keeps deferred deletions until an event loop handles them or they are asked for like
    // this, so the frame is deleted before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
