// SPDX-License-Identifier: Apache-2.0
// The floating frame: resized by its border it asks the bar LM_LENGTHY for a
// new height, a plain width while the border moves, LM_COMMIT on release and
// LM_MRUWIDTH for its own layout; its caption and close box.
#include <QMouseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "tests/framework/BarTestSupport.h"
#include "framework/DockContext.h"
#include "framework/MiniDockFrameWnd.h"

namespace {
// Keeps a floating size: a new height at once, a new width on commit.
class CSizingBar : public CFixedBar {
public:
    // The size the bar answers with while it floats, starting at 100 by 60. Only two branches
    // below change it: LM_LENGTHY sets cy and LM_COMMIT sets cx, so a test can read from it what a
    // drag really kept.
    CSize m_sizeFloat{100, 60};
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        // Recorded before any branch, so docked queries land in the list too and the order of
        // calls is kept. The tests search the list with Asked and read its last entry.
        m_asks.push_back({nLength, dwMode});
        if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) return CControlBar::CalcDynamicLayout(nLength, dwMode);
        // LM_MRUWIDTH is tested before the two modes that store something, so it ignores nLength
        // and changes nothing.
        if (dwMode & LM_MRUWIDTH) return m_sizeFloat;
        if (dwMode & LM_COMMIT) {
            m_sizeFloat.cx = nLength;
            return m_sizeFloat;
        }
        if (dwMode & LM_LENGTHY) {
            m_sizeFloat.cy = std::max(nLength, 32);
            return m_sizeFloat;
        }
        // A plain width is answered but not stored: 140 gives 140 by 60 while m_sizeFloat stays
        // 100 by 60. That is why a drag given up before LM_COMMIT can fall back to the old size.
        // Widths below 32 are raised to 32.
        return CSize(std::max(nLength, 32), m_sizeFloat.cy);
    }
    // The mode must match exactly, not just contain the flags. A query with LM_HORZ | LM_COMMIT
    // therefore doesn't count as one with LM_HORZ alone, which lets a test tell moving from
    // releasing.
    bool Asked(int nLength, DWORD dwMode) const
    {
        for (const Ask& a : m_asks)
            if (a.nLength == nLength && a.dwMode == dwMode) return true;
        return false;
    }
};
}  // namespace

// Starts each test with the bar already floating at (300, 300) and an empty record of layout
// queries. Drag then works the frame's widget with the mouse, and the tests compare the record and
// the window sizes.
struct FloatFixture : BarFrameFixture {
    CSizingBar m_sizing;
    CMiniDockFrameWnd* m_pFloat = nullptr;
    void SetUp() override
    {
        BarFrameFixture::SetUp();
        ASSERT_TRUE(m_sizing.Create(m_pFrame, 130, CBRS_TOP | CBRS_SIZE_DYNAMIC));
        m_sizing.EnableDocking(CBRS_ALIGN_ANY);
        m_sizing.SetWindowText("浮动条");
        m_pFrame->FloatControlBar(&m_sizing, CPoint(300, 300), CBRS_ALIGN_TOP);
        m_pFloat = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, m_sizing.GetDockingFrame());
        ASSERT_NE(m_pFloat, nullptr);
        // Floating the bar asks for layouts as well. They are dropped here so that the record
        // holds only what the test itself causes.
        m_sizing.m_asks.clear();
    }
    CSize FloatSize() { return WindowSize(m_pFloat); }
    // Both points are in the floating widget's own coordinates. With bCancel the right button goes
    // down while the left is still held, which must end the resize; the left release still
    // follows, so no button stays pressed for the next test.
    void Drag(QPoint ptFrom, QPoint ptTo, bool bCancel = false)
    {
        QWidget* w = m_pFloat->GetWidget();
        QTest::mousePress(w, Qt::LeftButton, {}, ptFrom);
        QTest::mouseMove(w, ptTo);
        if (bCancel) {
            QTest::mousePress(w, Qt::RightButton, {}, ptTo);
            QTest::mouseRelease(w, Qt::RightButton, {}, ptTo);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, ptTo);
    }
};

TEST_F(FloatFixture, FloatsAtThePointWithTheBarsSize)
{
    CRect rc;
    m_pFloat->GetWindowRect(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(300, 300));
    EXPECT_EQ(rc.Size(), CMiniDockFrameWnd::CalcFrameSize(CSize(100, 60)));
    EXPECT_EQ(WindowSize(&m_sizing), CSize(100, 60));
    CString strTitle;
    m_pFloat->GetWindowText(strTitle);
    EXPECT_EQ(strTitle, "浮动条");
    EXPECT_EQ(m_pFloat->m_wndDockBar.GetDlgCtrlID(), (int)AFX_IDW_DOCKBAR_FLOAT);
}

TEST_F(FloatFixture, BottomBorderAsksLengthyAndKeepsTheHeight)
{
    CSize size = FloatSize();
    // The frame around an empty client area is just the border and caption. Subtracting it from
    // the window size gives the size the bar is asked about: here 60 high, so a drag of 30 must
    // ask for 90.
    CSize nc = CMiniDockFrameWnd::CalcFrameSize(CSize(0, 0));
    EXPECT_EQ(m_pFloat->OnNcHitTest(CPoint(300 + size.cx / 2, 300 + size.cy - 1)), HTBOTTOM);
    // The last row inside the window is size.cy - 1; size.cy would already lie outside the frame.
    Drag(QPoint(size.cx / 2, size.cy - 1), QPoint(size.cx / 2, size.cy - 1 + 30));
    EXPECT_TRUE(m_sizing.Asked(size.cy - nc.cy + 30, LM_HORZ | LM_LENGTHY));
    EXPECT_FALSE(m_sizing.Asked(m_sizing.m_sizeFloat.cx, LM_HORZ | LM_COMMIT));
    ASSERT_FALSE(m_sizing.m_asks.empty());
    // After the release the frame lays itself out from the bar's remembered size, by now 100 by
    // 90, so this query has to come last.
    EXPECT_EQ(m_sizing.m_asks.back().dwMode, LM_HORZ | LM_MRUWIDTH);
    EXPECT_EQ(FloatSize(), CSize(size.cx, size.cy + 30));
    EXPECT_EQ(WindowSize(&m_sizing), CSize(100, 90));
}

TEST_F(FloatFixture, RightBorderCommitsTheWidthOnRelease)
{
    CSize size = FloatSize();
    CSize nc = CMiniDockFrameWnd::CalcFrameSize(CSize(0, 0));
    // With a client width of 100 this is 140: asked for plainly during the move and again with
    // LM_COMMIT on release.
    int nWidth = size.cx - nc.cx + 40;
    Drag(QPoint(size.cx - 1, size.cy / 2), QPoint(size.cx - 1 + 40, size.cy / 2));
    EXPECT_TRUE(m_sizing.Asked(nWidth, LM_HORZ));
    EXPECT_TRUE(m_sizing.Asked(nWidth, LM_HORZ | LM_COMMIT));
    EXPECT_EQ(m_sizing.m_asks.back().dwMode, LM_HORZ | LM_MRUWIDTH);
    EXPECT_EQ(FloatSize(), CSize(size.cx + 40, size.cy));
}

TEST_F(FloatFixture, CancelledWidthIsNotCommitted)
{
    CSize size = FloatSize();
    Drag(QPoint(size.cx - 1, size.cy / 2), QPoint(size.cx - 1 + 40, size.cy / 2), true);
    for (const auto& a : m_sizing.m_asks) EXPECT_FALSE(a.dwMode & LM_COMMIT);
    EXPECT_EQ(FloatSize(), size);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(FloatFixture, AResizeWhoseButtonCameUpUnseenEndsUncommitted)
{
    CSize size = FloatSize();
    QWidget* w = m_pFloat->GetWidget();
    QPoint ptBorder(size.cx - 1, size.cy / 2);
    QTest::mousePress(w, Qt::LeftButton, {}, ptBorder);
    ASSERT_TRUE(m_pFloat->IsResizing());
    QPoint pt = ptBorder + QPoint(40, 0);
    // Built by hand with no button in either button argument, so the frame can learn from the move
    // alone that the left button is up again. It must then drop the resize and the capture without
    // committing the 40 pixels.
    QMouseEvent e(QEvent::MouseMove, pt, w->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
    EXPECT_FALSE(m_pFloat->IsResizing());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    for (const auto& a : m_sizing.m_asks) EXPECT_FALSE(a.dwMode & LM_COMMIT);
    EXPECT_EQ(FloatSize(), size);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pt);
}

TEST_F(FloatFixture, CloseBoxHidesTheBarAndShowingBringsItBack)
{
    CRect rcClose = m_pFloat->GetCloseBoxRect();
    QPoint pt(rcClose.left + 3, rcClose.top + 3);
    QTest::mousePress(m_pFloat->GetWidget(), Qt::LeftButton, {}, pt);
    QTest::mouseRelease(m_pFloat->GetWidget(), Qt::LeftButton, {}, pt);
    EXPECT_FALSE(m_sizing.IsVisible());
    EXPECT_FALSE(m_pFloat->IsWindowVisible());
    // Closing only hides the bar. It still counts as floating, so showing it again makes the same
    // frame visible.
    EXPECT_TRUE(m_sizing.IsFloating());
    m_pFrame->ShowControlBar(&m_sizing, TRUE, FALSE);
    EXPECT_TRUE(m_pFloat->IsWindowVisible());
}

TEST_F(FloatFixture, CaptionDragDocksTheBarOnASide)
{
    CPoint ptLeft = FrameClientToScreen(3, 200);
    // BORDER + 4 puts the press below the top border and into the caption, so it starts a docking
    // drag instead of a resize.
    QTest::mousePress(m_pFloat->GetWidget(), Qt::LeftButton, {}, QPoint(20, CMiniDockFrameWnd::BORDER + 4));
    ASSERT_TRUE(m_sizing.m_pDockContext->IsTracking());
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    // The move is sent to the main frame's widget, so the screen point is made relative to that
    // window's corner first.
    QPoint pt(ptLeft.x - rcFrame.left, ptLeft.y - rcFrame.top);
    QTest::mouseMove(m_pFrame->GetWidget(), pt);
    EXPECT_EQ(m_sizing.m_pDockContext->GetDropTarget(), DockBar(AFX_IDW_DOCKBAR_LEFT));
    QTest::mouseRelease(m_pFrame->GetWidget(), Qt::LeftButton, {}, pt);
    EXPECT_EQ(SideOf(&m_sizing), AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(m_sizing.IsFloating());
}

// Places past every edge of the screen, as a drag into a corner drops them.
class FloatPlaceTest : public FloatFixture, public ::testing::WithParamInterface<CPoint> {};

TEST_P(FloatPlaceTest, TheCaptionStaysOnTheScreen)
{
    QRect rcScreen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect's right() and bottom() name the last pixel inside, while CRect's right and bottom lie
    // one past it. A 1920 wide screen starting at 0 gives 1919, hence the + 1.
    CRect rcAvail(rcScreen.left(), rcScreen.top(), rcScreen.right() + 1, rcScreen.bottom() + 1);
    CPoint pt = GetParam();
    // A negative parameter lies beyond the left or top edge, a positive one counts back from the
    // right or bottom. So -300 becomes left - 300, and 5 becomes right - 5.
    pt.x = pt.x < 0 ? rcAvail.left + pt.x : rcAvail.right - pt.x;
    pt.y = pt.y < 0 ? rcAvail.top + pt.y : rcAvail.bottom - pt.y;
    // Floating it anew, moving the floating frame, docking and floating it again.
    for (int nStep = 0; nStep < 3; ++nStep) {
        if (nStep < 2) {
            m_pFrame->FloatControlBar(&m_sizing, pt, CBRS_ALIGN_TOP);
        } else {
            m_sizing.m_pDockContext->ToggleDocking();
            ASSERT_FALSE(m_sizing.IsFloating());
            // Set while the bar is docked, so that the second toggle floats it at this point.
            m_sizing.m_pDockContext->m_ptMRUFloatPos = pt;
            m_sizing.m_pDockContext->ToggleDocking();
        }
        // Taken from the bar on each step, not from m_pFloat, which SetUp read only once before
        // the bar was docked and floated again.
        CFrameWnd* pFloat = m_sizing.GetDockingFrame();
        ASSERT_TRUE(m_sizing.IsFloating());
        CRect rc;
        pFloat->GetWindowRect(&rc);
        CRect rcCaption(rc.left + CMiniDockFrameWnd::BORDER, rc.top + CMiniDockFrameWnd::BORDER,
                        rc.right - CMiniDockFrameWnd::BORDER, rc.top + CMiniDockFrameWnd::BORDER + CMiniDockFrameWnd::CAPTION);
        CRect rcShown;
        rcShown.IntersectRect(rcCaption, rcAvail);
        // The intersection equals the caption only when the whole caption lies inside the
        // available area.
        EXPECT_EQ(rcShown, rcCaption) << nStep;
        // Moved no further than the screen asks.
        if (pt.x >= rcAvail.left && pt.x + rc.Width() <= rcAvail.right) {
            EXPECT_EQ(rc.left, pt.x) << nStep;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, FloatPlaceTest,
                         ::testing::Values(CPoint(-300, -200), CPoint(-40, 10), CPoint(5, -10), CPoint(10, 5)));
