// SPDX-License-Identifier: Apache-2.0
// A frame that docks on every side and a sizable bar docked in it.
#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "framework/DockBar.h"
#include "framework/DockContext.h"
#include "framework/FrameWnd.h"
#include "treebar/SizableBar.h"

namespace fixture {

class CTestBar : public CSizableBar {
public:
    int m_nUpdates = 0;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++m_nUpdates; }
};

struct BarFixture : ::testing::Test {
    CFrameWnd* m_pFrame = nullptr;   // deletes itself when destroyed
    CTestBar m_bar;

    // A frame with a client area of sizeClient at (100, 100) on the screen.
    void MakeFrame(CSize sizeClient = CSize(600, 400))
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(100, 100, 100 + sizeClient.cx, 100 + sizeClient.cy)));
        m_pFrame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame->GetWidget()));
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->RecalcLayout();
    }
    void CreateBar(CSize sizeDefault, BOOL bGripper = TRUE)
    {
        ASSERT_TRUE(m_bar.Create("bar", m_pFrame, sizeDefault, bGripper, 123, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
    }
    // Docks the bar; the second layout gives it the dock bar's full length.
    void Dock(UINT nDockBarId)
    {
        m_pFrame->DockControlBar(&m_bar, nDockBarId);
        Layout();
    }
    void Layout()
    {
        m_pFrame->RecalcLayout();
        m_pFrame->RecalcLayout();
    }
    void SetUpDocked(UINT nDockBarId, CSize sizeDefault, BOOL bGripper = TRUE)
    {
        MakeFrame();
        CreateBar(sizeDefault, bGripper);
        Dock(nDockBarId);
    }
    CRect BarWindowRect() const
    {
        CRect rc;
        m_bar.GetWindowRect(&rc);
        return rc;
    }
    CSize BarSize() const { return BarWindowRect().Size(); }
    // Window coordinates of the bar to a point of its outer widget.
    static QPoint At(CPoint pt) { return QPoint(pt.x, pt.y); }
    QWidget* BarWidget() const { return m_bar.GetWidget(); }

    void TearDown() override
    {
        if (CWnd::GetCapture()) CWnd::ReleaseCapture();
        if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
    }
};

}  // namespace fixture
