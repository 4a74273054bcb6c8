// SPDX-License-Identifier: Apache-2.0
// Window messages: non-client calculation and hit-test delivery, capture.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "framework/Wnd.h"
#include "framework/Resources.h"
#include "framework/WndClass.h"

namespace {
// A window with an 8-pixel non-client strip on the left whose hit test
// answers HTSIZE there and HTCLIENT in a 4-pixel band at the top.
class CStripWnd : public CWnd {
public:
    // What n and pt hold depends on the name: n is the hit code, the mouse flags, the key, or 1 or
    // 0 for whether capture had a gainer. The point is in screen coordinates for ncdown and in
    // client coordinates for down and dbl; capture and key leave it empty.
    struct Msg {
        const char* name;
        UINT n;
        CPoint pt;
    };
    std::vector<Msg> m_msgs;
    int m_nNcCalc = 0;

    // The first rectangle comes in as the window's and goes out as the client area. The base class
    // is not called, so these two insets are the whole non-client area.
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* p) override
    {
        ++m_nNcCalc;
        p->rgrc[0].left += 8;
        p->rgrc[0].top += 4;
    }
    // The point is in screen coordinates, so the window's left edge is subtracted first. The strip
    // is tested before anything else and so also owns the corner where it meets the top band.
    LRESULT OnNcHitTest(CPoint pt) override
    {
        CRect rc;
        GetWindowRect(&rc);
        if (pt.x - rc.left < 8) return HTSIZE;
        return HTCLIENT;
    }
    void OnNcLButtonDown(UINT nHit, CPoint pt) override { m_msgs.push_back({"ncdown", nHit, pt}); }
    void OnLButtonDown(UINT nFlags, CPoint pt) override { m_msgs.push_back({"down", nFlags, pt}); }
    void OnLButtonDblClk(UINT nFlags, CPoint pt) override { m_msgs.push_back({"dbl", nFlags, pt}); }
    // The argument is the window that gains capture, or null when capture is simply released; the
    // pointer is kept so that a test can tell which window it was.
    void OnCaptureChanged(CWnd* pWnd) override
    {
        m_msgs.push_back({"capture", pWnd ? 1u : 0u, CPoint()});
        m_pGainer = pWnd;
    }
    void OnKeyDown(UINT nChar, UINT, UINT) override { m_msgs.push_back({"key", nChar, CPoint()}); }
    CWnd* m_pGainer = nullptr;
};

// The top window is created away from the screen's origin, so mixing up screen and client
// coordinates shows in the results.
struct WndFixture : ::testing::Test {
    CWnd m_wndTop;
    void SetUp() override
    {
        ASSERT_TRUE(m_wndTop.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 300, 200,
                                      nullptr, 0));
    }
};

TEST_F(WndFixture, NonClientCalcPlacesClientArea)
{
    CStripWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "strip", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 70), &m_wndTop, 5));
    CRect rc;
    wnd.GetClientRect(&rc);
    // The window is 100 by 50, and the insets of 8 and 4 leave 92 by 46.
    EXPECT_EQ(rc, CRect(0, 0, 92, 46));
    EXPECT_EQ(wnd.GetClientRectInWindow(), CRect(8, 4, 100, 50));
    CPoint pt(0, 0);
    wnd.ClientToScreen(&pt);
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    EXPECT_EQ(pt, CPoint(rcWindow.left + 8, rcWindow.top + 4));
    // A frame change alone recomputes it.
    int n = wnd.m_nNcCalc;
    // The flags make the zeros for position and size count for nothing, so the one further
    // calculation comes from SWP_FRAMECHANGED.
    wnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(wnd.m_nNcCalc, n + 1);
    EXPECT_EQ(wnd.GetDlgCtrlID(), 5);
    EXPECT_EQ(m_wndTop.GetDlgItem(5), &wnd);
}

TEST_F(WndFixture, PressesArriveByHitTest)
{
    CStripWnd wnd;
    // The class style CS_DBLCLKS is what entitles a window to double-click messages; without it
    // the second press is an ordinary one.
    ASSERT_TRUE(wnd.Create(AfxRegisterWndClass(CS_DBLCLKS), "strip", WS_CHILD | WS_VISIBLE,
                           CRect(10, 20, 110, 70), &m_wndTop, 5));
    CRect rcWindow;
    wnd.GetWindowRect(&rcWindow);
    // In the strip: the non-client message with the hit code and the screen point.
    QTest::mouseClick(wnd.GetWidget(), Qt::LeftButton, {}, QPoint(3, 30));
    // In the top band, non-client by geometry but HTCLIENT by the hit test: a
    // client message at a negative client y.
    QTest::mouseClick(wnd.GetWidget(), Qt::LeftButton, {}, QPoint(50, 1));
    // Each click also releases the button, but this class records presses only, so two clicks give
    // two entries.
    ASSERT_EQ(wnd.m_msgs.size(), 2u);
    EXPECT_STREQ(wnd.m_msgs[0].name, "ncdown");
    EXPECT_EQ(wnd.m_msgs[0].n, (UINT)HTSIZE);
    EXPECT_EQ(wnd.m_msgs[0].pt, CPoint(rcWindow.left + 3, rcWindow.top + 30));
    EXPECT_STREQ(wnd.m_msgs[1].name, "down");
    // The click at (50, 1) in the window, less the insets of 8 and 4, is (42, -3) in the client
    // area.
    EXPECT_EQ(wnd.m_msgs[1].pt, CPoint(42, -3));
    QTest::mouseDClick(wnd.GetClientWidget(), Qt::LeftButton, {}, QPoint(5, 6));
    ASSERT_EQ(wnd.m_msgs.size(), 3u);
    EXPECT_STREQ(wnd.m_msgs[2].name, "dbl");
    // This click was sent to the client widget, so its point already is a client point and arrives
    // unchanged.
    EXPECT_EQ(wnd.m_msgs[2].pt, CPoint(5, 6));
}

TEST_F(WndFixture, CaptureLoserIsTold)
{
    CStripWnd a, b;
    ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_wndTop, 1));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(60, 0, 110, 50), &m_wndTop, 2));
    a.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &a);
    // Under capture a press over b is a's client message, in a's coordinates.
    QTest::mousePress(b.GetClientWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(a.m_msgs.size(), 1u);
    EXPECT_STREQ(a.m_msgs[0].name, "down");
    // Across, b starts at 60, its strip adds 8 and the press 2, and a's own strip takes 8 off
    // again, giving 62. Down, both windows start at 0 with the same band of 4, so the 2 stays.
    EXPECT_EQ(a.m_msgs[0].pt, CPoint(60 + 8 + 2 - 8, 2));
    QTest::mouseRelease(b.GetClientWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    b.SetCapture();
    // Releasing the mouse button did not end a's capture: the second entry comes only when b takes
    // it.
    ASSERT_EQ(a.m_msgs.size(), 2u);
    EXPECT_STREQ(a.m_msgs[1].name, "capture");
    EXPECT_EQ(a.m_pGainer, &b);
    // The window that gains capture gets no notice; only the loser does.
    EXPECT_TRUE(b.m_msgs.empty());
    CWnd::ReleaseCapture();
    ASSERT_EQ(b.m_msgs.size(), 1u);
    EXPECT_STREQ(b.m_msgs[0].name, "capture");
    // ReleaseCapture also tells the window that had capture, this time with no gainer.
    EXPECT_EQ(b.m_pGainer, nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}
// Both keys are sent to b's widget. The first comes before any capture and stays with b; the
// second comes while a has capture and must go to a instead.
TEST_F(WndFixture, KeysGoToTheCaptureWindow)
{
    CStripWnd a, b;
    ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_wndTop, 1));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(60, 0, 110, 50), &m_wndTop, 2));
    QTest::keyClick(b.GetClientWidget(), Qt::Key_A);
    a.SetCapture();
    QTest::keyClick(b.GetClientWidget(), Qt::Key_Escape);
    CWnd::ReleaseCapture();
    ASSERT_EQ(b.m_msgs.size(), 1u);
    EXPECT_EQ(b.m_msgs[0].n, (UINT)'A');
    // At least one, because ReleaseCapture adds a capture entry to a's record after the key.
    ASSERT_GE(a.m_msgs.size(), 1u);
    EXPECT_STREQ(a.m_msgs[0].name, "key");
    EXPECT_EQ(a.m_msgs[0].n, (UINT)VK_ESCAPE);
}
}  // namespace
