// SPDX-License-Identifier: Apache-2.0
#include "treebar/SizableBar.h"

#include <QObject>
#include <algorithm>

#include "framework/Cursor.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/WndClass.h"

IMPLEMENT_DYNAMIC(CSizableBar, CControlBar)

BEGIN_MESSAGE_MAP(CSizableBar, CControlBar)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFFu, OnNeedToolTipText)
END_MESSAGE_MAP()

CSizableBar::CSizableBar()
    : m_sizeTopBottom(200, 200),
      m_sizeLeftRight(200, 200),
      m_sizeFloating(200, 200),
      m_sizeSmallest(32, 32),
      m_bEdgeDrag(FALSE),
      m_bLiveDrag(FALSE),
      m_bReframing(FALSE),
      m_nDockSideId(0),
      m_nEdgeWidth(5),
      m_bGripper(FALSE),
      m_nGripperWidth(0)
{
}

CSizableBar::~CSizableBar() = default;

BOOL CSizableBar::Create(LPCTSTR lpszTitle, CWnd* pParentWnd, CSize sizeDefault, BOOL bGripper, UINT nID,
                         DWORD dwStyle)
{
    SetBarStyle(dwStyle & CBRS_ALL);
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    if (!CWnd::Create(lpszClass, lpszTitle, dwStyle & (WS_CHILD | WS_VISIBLE), CRect(0, 0, 0, 0), pParentWnd,
                      nID))
        return FALSE;
    // Set only now, so the messages of the creation see the initial values.
    m_sizeTopBottom = m_sizeLeftRight = m_sizeFloating = sizeDefault;
    m_bGripper = bGripper;
    m_nGripperWidth = bGripper ? 12 : 0;
    EnableToolTips(TRUE);
    return TRUE;
}

void CSizableBar::ShowBar(BOOL bShow) { ShowWindow(bShow ? SW_SHOWNORMAL : SW_HIDE); }

BOOL CSizableBar::IsDockedTopBottom() const { return IsSideTopBottom(GetDockSide()); }
BOOL CSizableBar::IsDockedLeftRight() const { return IsSideLeftRight(GetDockSide()); }

CRect CSizableBar::GetWindowRectAtOrigin() const
{
    CRect rc;
    GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    return rc;
}

CPoint CSizableBar::ScreenToWindow(CPoint ptScreen) const
{
    CRect rc;
    GetWindowRect(&rc);
    return CPoint(ptScreen.x - rc.left, ptScreen.y - rc.top);
}

void CSizableBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanged(lpwndpos);
    if (!m_hWnd) return;
    CWnd* pParent = GetParent();
    m_nDockSideId = pParent ? (UINT)pParent->GetDlgCtrlID() : 0;
    // Lay the non-client area out again for the final rectangle and side;
    // the change this causes comes back here and must not be forced again.
    if (!m_bReframing) {
        m_bReframing = TRUE;
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        m_bReframing = FALSE;
    }
}

void CSizableBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    EDockSide side = GetDockSide();
    CBarNcLayout layout =
        CalcBarNcLayout(side, lpncsp->rgrc[0], GetWindowRectAtOrigin().Size(), m_nGripperWidth, m_nEdgeWidth);
    m_rcSizingEdge = layout.rcSizingEdge;
    // No border on the side of the sizing edge.
    DWORD dwStyle = GetBarStyle() | CBRS_BORDER_ANY;
    switch (side) {
    case EDockSide::Top: dwStyle &= ~CBRS_BORDER_BOTTOM; break;
    case EDockSide::Bottom: dwStyle &= ~CBRS_BORDER_TOP; break;
    case EDockSide::Left: dwStyle &= ~CBRS_BORDER_RIGHT; break;
    case EDockSide::Right: dwStyle &= ~CBRS_BORDER_LEFT; break;
    case EDockSide::None: break;
    }
    lpncsp->rgrc[0] = layout.rcClient;
    SetBarStyle(dwStyle);
}

void CSizableBar::OnSize(UINT nType, int cx, int cy) { CControlBar::OnSize(nType, cx, cy); }

CSize CSizableBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The length comes from the top and left dock bars whatever the side.
    auto DockBarRect = [this](UINT nID) {
        CRect rc;
        CFrameWnd* pFrame = m_pDockSite ? m_pDockSite : GetParentFrame();
        if (CControlBar* pDockBar = pFrame ? pFrame->GetControlBar(nID) : nullptr) pDockBar->GetWindowRect(&rc);
        return rc;
    };
    // While a drag line is shown, the frame keeps the size from before the
    // drag, so a layout at idle time cannot move the bar under the line.
    BOOL bOutline = m_bEdgeDrag && !m_bLiveDrag;
    if (bHorz) {
        int cy = bOutline && IsDockedTopBottom() ? m_sizeBeforeDrag.cy : m_sizeTopBottom.cy;
        return CSize(bStretch ? 32767 : DockBarRect(AFX_IDW_DOCKBAR_TOP).Width() + 4, cy);
    }
    int cx = bOutline && IsDockedLeftRight() ? m_sizeBeforeDrag.cx : m_sizeLeftRight.cx;
    return CSize(cx, bStretch ? 32767 : DockBarRect(AFX_IDW_DOCKBAR_LEFT).Height() + 4);
}

CSize CSizableBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        if (nLength == -1)
            if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->DelayRecalcLayout();
        return CControlBar::CalcDynamicLayout(nLength, dwMode);
    }
    if (dwMode & LM_MRUWIDTH) return m_sizeFloating;
    if (dwMode & LM_COMMIT) {
        m_sizeFloating.cx = nLength;
        return m_sizeFloating;
    }
    if (dwMode & LM_LENGTHY) {
        m_sizeFloating.cy = std::max(nLength, m_sizeSmallest.cy);
        return m_sizeFloating;
    }
    return CSize(std::max(nLength, m_sizeSmallest.cx), m_sizeFloating.cy);
}

LRESULT CSizableBar::OnNcHitTest(CPoint point)
{
    if (IsFloating()) return CControlBar::OnNcHitTest(point);
    CPoint pt = ScreenToWindow(point);
    if (m_rcCloseBox.PtInRect(pt)) return HTSYSMENU;
    if (m_rcFloatBox.PtInRect(pt)) return HTMINBUTTON;
    if (m_rcSizingEdge.PtInRect(pt)) return HTSIZE;
    // The gripper and the borders too, so presses there move the bar.
    return HTCLIENT;
}
