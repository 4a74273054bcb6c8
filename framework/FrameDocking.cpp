// SPDX-License-Identifier: Apache-2.0
// CFrameWnd's side of docking: the dock bars, docking, floating, showing
// and finding the frame's control bars.
#include <algorithm>

#include "framework/ControlBar.h"
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "framework/MiniDockFrameWnd.h"

namespace {
struct CDockSide {
    UINT nID;
    DWORD dwStyle;
};
// Top and bottom first, so that they span the frame's width and the left and
// right bars fit between them.
constexpr CDockSide s_sides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT},
};
}  // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle |= dwDockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    if (!m_hWnd) return;
    for (const CDockSide& side : s_sides) {
        if (!(dwDockStyle & side.dwStyle & CBRS_ALIGN_ANY)) continue;
        if (GetControlBar(side.nID)) continue;
        CDockBar* pDock = new CDockBar;
        pDock->m_bAutoDelete = TRUE;
        if (!pDock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.dwStyle, side.nID)) {
            // A failed creation ends in PostNcDestroy, which deleted it.
            continue;
        }
    }
    DelayRecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0) return nullptr;
    for (CControlBar* pBar : m_listControlBars)
        if (pBar->m_hWnd && (UINT)pBar->GetDlgCtrlID() == nID) return pBar;
    return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, const CRect* lpRect)
{
    CDockBar* pDock = nDockBarID ? DYNAMIC_DOWNCAST(CDockBar, GetControlBar(nDockBarID)) : nullptr;
    if (nDockBarID && !pDock) return;   // no such side
    DockControlBar(pBar, pDock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, const CRect* lpRect)
{
    if (!pBar || !pBar->m_hWnd) return;
    if (!pDockBar) {
        for (const CDockSide& side : s_sides) {
            if (!(pBar->m_dwDockStyle & side.dwStyle & CBRS_ALIGN_ANY)) continue;
            pDockBar = DYNAMIC_DOWNCAST(CDockBar, GetControlBar(side.nID));
            if (pDockBar) break;
        }
        if (!pDockBar) return;   // the bar allows no side this frame has
    }
    if (!pBar->m_pDockSite) pBar->m_pDockSite = this;
    CDockBar* pOld = pBar->m_pDockBar;
    pDockBar->DockControlBar(pBar, lpRect);
    // Leaving a floating frame: it hides (and goes) at once.
    if (pOld && pOld != pDockBar && pOld->m_bFloating) {
        if (CWnd* pFrame = pOld->GetParent(); pFrame && pFrame->IsFrameWnd())
            static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
    }
    DelayRecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (!pBar || !pBar->m_hWnd) return;
    if (!pBar->m_pDockSite) pBar->m_pDockSite = this;
    if (pBar->IsFloating() && pBar->m_pDockBar->GetDockedCount() == 1) {
        // Alone in its floating frame already: the frame moves.
        CFrameWnd* pFrame = pBar->GetDockingFrame();
        pFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pFrame->RecalcLayout();
        if (CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pFrame)) pMini->KeepCaptionOnScreen();
        return;
    }
    CMiniDockFrameWnd* pFrame = new CMiniDockFrameWnd;
    if (!pFrame->Create(this, dwStyle)) return;   // deleted by its PostNcDestroy
    pFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CDockBar* pOld = pBar->m_pDockBar;
    pFrame->m_wndDockBar.DockControlBar(pBar);
    if (pOld && pOld->m_bFloating) {
        if (CWnd* pOldFrame = pOld->GetParent(); pOldFrame && pOldFrame->IsFrameWnd())
            static_cast<CFrameWnd*>(pOldFrame)->RecalcLayout();
    }
    pFrame->RecalcLayout();
    pFrame->KeepCaptionOnScreen();
    DelayRecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd) return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (pBar->IsFloating()) pBar->GetDockingFrame()->RecalcLayout();
    if (bDelay) DelayRecalcLayout();
    else RecalcLayout();
}
