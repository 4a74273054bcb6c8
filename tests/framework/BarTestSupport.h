// SPDX-License-Identifier: Apache-2.0
// Control-bar tests: a shown frame with dock bars on every side and a bar
// whose sizes are fixed numbers and which records what the layout asked.
#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "framework/ControlBar.h"
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "framework/WndClass.h"

class CFixedBar : public CControlBar {
public:
    static constexpr int HORZ_CX = 120, HORZ_CY = 20, VERT_CX = 24, VERT_CY = 90;
    struct Ask {
        int nLength;
        DWORD dwMode;
    };
    std::vector<Ask> m_asks;
    int m_nUpdates = 0;

    BOOL Create(CWnd* pParent, UINT nID, DWORD dwBarStyle = CBRS_TOP)
    {
        m_dwBarStyle = dwBarStyle;
        return CWnd::Create(AfxControlBarClass(), "固定", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override
    {
        return bHorz ? CSize(HORZ_CX, HORZ_CY) : CSize(VERT_CX, VERT_CY);
    }
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        m_asks.push_back({nLength, dwMode});
        return CControlBar::CalcDynamicLayout(nLength, dwMode);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++m_nUpdates; }
};

// Docking on every side for pFrame, and pBar made in it and docked on the left.
inline BOOL DockOnTheLeft(CFrameWnd* pFrame, CFixedBar* pBar)
{
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    if (!pBar->Create(pFrame, 123)) return FALSE;
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
    pFrame->RecalcLayout();
    return TRUE;
}

// The frame deletes itself when its window goes (PostNcDestroy).
struct BarFrameFixture : ::testing::Test {
    CFrameWnd* m_pFrame = nullptr;
    CFixedBar m_bar;

    void SetUp() override
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "框架", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 500)));
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_bar.Create(m_pFrame, 123));
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override
    {
        if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
        // Floating frames go on a zero timer and widgets later still.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CDockBar* DockBar(UINT nID) { return DYNAMIC_DOWNCAST(CDockBar, m_pFrame->GetControlBar(nID)); }
    UINT SideOf(CControlBar* pBar) { return pBar->GetParent() ? (UINT)pBar->GetParent()->GetDlgCtrlID() : 0; }
    // A point of the frame's client area in screen coordinates.
    CPoint FrameClientToScreen(int x, int y)
    {
        CPoint pt(x, y);
        m_pFrame->ClientToScreen(&pt);
        return pt;
    }
    CSize WindowSize(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc.Size();
    }
};
