// SPDX-License-Identifier: Apache-2.0
#include "framework/ControlBar.h"

#include <algorithm>

#include "framework/DC.h"
#include "framework/DockBar.h"
#include "framework/DockContext.h"
#include "framework/FrameWnd.h"
#include "framework/Cursor.h"
#include "framework/WndClass.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar* AfxControlBarFromWnd(CWnd* pWnd) { return DYNAMIC_DOWNCAST(CControlBar, pWnd); }

LPCTSTR AfxControlBarClass()
{
    // CS_DBLCLKS is required: without it Windows sends no double-click messages and
    // OnLButtonDblClk could not toggle docking.
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
}

namespace {
// What the frame's bar commands ask of the bars.
class CControlBarSite : public CFrameBarSite {
public:
    CWnd* FindControlBar(CFrameWnd* pFrame, UINT nID) override { return pFrame->GetControlBar(nID); }
    BOOL ShowControlBar(CFrameWnd* pFrame, CWnd* pWnd, BOOL bShow) override
    {
        CControlBar* pBar = AfxControlBarFromWnd(pWnd);
        if (!pBar) return FALSE;
        pFrame->ShowControlBar(pBar, bShow, FALSE);
        return TRUE;
    }
};
CControlBarSite s_barSite;
}  // namespace

CControlBar::CControlBar() { AfxSetFrameBarSite(&s_barSite); }

CControlBar::~CControlBar()
{
    // Repeats what OnDestroy does, for a bar deleted without its window being destroyed. It uses
    // the dock context, so the context is deleted afterwards.
    DetachFromDocking();
    delete m_pDockContext;
    m_pDockContext = nullptr;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwBarStyle == dwStyle) return;
    DWORD dwOld = m_dwBarStyle;
    m_dwBarStyle = dwStyle;
    // The new style is already stored when the hook runs, so an override sees it in m_dwBarStyle.
    OnBarStyleChange(dwOld, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    if (!m_pDockContext) m_pDockContext = new CDockContext(this);
    // Before the window exists there is no parent to ask; OnCreate sets the site in that case.
    if (!m_pDockSite && m_hWnd) m_pDockSite = GetParentFrame();
}

BOOL CControlBar::IsFloating() const
{
    return m_pDockBar && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsVisible() const { return m_hWnd && (GetStyle() & WS_VISIBLE) != 0; }

CFrameWnd* CControlBar::GetDockingFrame() const
{
    // A floating bar belongs to the frame around its dock bar, not to the frame it was made in.
    if (IsFloating()) {
        CWnd* pParent = m_pDockBar->GetParent();
        if (pParent && pParent->IsFrameWnd()) return static_cast<CFrameWnd*>(pParent);
    }
    return m_pDockSite ? m_pDockSite : GetParentFrame();
}

CFrameWnd* CControlBar::GetCommandTarget() const
{
    // The owner comes first, so commands keep their target wherever the bar is docked or floating.
    CWnd* pOwner = GetOwner();
    if (pOwner && pOwner->IsFrameWnd()) return static_cast<CFrameWnd*>(pOwner);
    return m_pDockSite ? m_pDockSite : GetParentFrame();
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // A bare bar is only its borders; stretched it takes the whole length.
    CRect rc(0, 0, 0, 0);
    // Insetting an empty rectangle makes its size negative, and the negated size is the space the
    // borders take. With top and bottom borders, top becomes 2 and bottom -2, so the height is -4
    // and size.cy is 4.
    CalcInsideRect(rc, bHorz);
    CSize size(-rc.Width(), -rc.Height());
    if (bStretch) {
        // 32767 stands for as long as possible; OnSizeParent cuts it to the space available.
        if (bHorz) size.cx = 32767;
        else size.cy = 32767;
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    DWORD dw = m_dwBarStyle & CBRS_BORDER_ANY;
    if (!dw || !pDC) return;
    // An etched line per side: shadow on the outer, highlight on the inner pixel
    // at the top and left; the reverse at the bottom and right.
    COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF crHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    // Every side is drawn from this copy; rect shrinks only at the end, so the lines reach the
    // corners.
    CRect rc = rect;
    if (dw & CBRS_BORDER_LEFT) {
        CRect r(rc.left, rc.top, rc.left + 1, rc.bottom);
        pDC->FillSolidRect(&r, crShadow);
        r.OffsetRect(1, 0);
        pDC->FillSolidRect(&r, crHilite);
    }
    if (dw & CBRS_BORDER_TOP) {
        CRect r(rc.left, rc.top, rc.right, rc.top + 1);
        pDC->FillSolidRect(&r, crShadow);
        r.OffsetRect(0, 1);
        pDC->FillSolidRect(&r, crHilite);
    }
    if (dw & CBRS_BORDER_RIGHT) {
        // With rc.right at 100, the shadow is column 98 and the highlight column 99.
        CRect r(rc.right - 2, rc.top, rc.right - 1, rc.bottom);
        pDC->FillSolidRect(&r, crShadow);
        r.OffsetRect(1, 0);
        pDC->FillSolidRect(&r, crHilite);
    }
    if (dw & CBRS_BORDER_BOTTOM) {
        CRect r(rc.left, rc.bottom - 2, rc.right, rc.bottom - 1);
        pDC->FillSolidRect(&r, crShadow);
        r.OffsetRect(0, 1);
        pDC->FillSolidRect(&r, crHilite);
    }
    // Two pixels for each drawn side, the same amount that CalcInsideRect takes off; change both
    // together.
    if (dw & CBRS_BORDER_LEFT) rect.left += 2;
    if (dw & CBRS_BORDER_TOP) rect.top += 2;
    if (dw & CBRS_BORDER_RIGHT) rect.right -= 2;
    if (dw & CBRS_BORDER_BOTTOM) rect.bottom -= 2;
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if (!pDC || !(m_dwBarStyle & CBRS_GRIPPER) || IsFloating()) return;
    COLORREF crHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    if (m_dwBarStyle & CBRS_ORIENT_HORZ) {
        // Vertical lines at the left end.
        CRect r(rect.left + 2, rect.top + 2, rect.left + 5, rect.bottom - 2);
        pDC->Draw3dRect(&r, crHilite, crShadow);
        r.OffsetRect(4, 0);
        pDC->Draw3dRect(&r, crHilite, crShadow);
    } else {
        // A vertical bar has the same two strips lying across its top.
        CRect r(rect.left + 2, rect.top + 2, rect.right - 2, rect.top + 5);
        pDC->Draw3dRect(&r, crHilite, crShadow);
        r.OffsetRect(0, 4);
        pDC->Draw3dRect(&r, crHilite, crShadow);
    }
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    DWORD dw = m_dwBarStyle;
    if (dw & CBRS_BORDER_LEFT) rect.left += 2;
    if (dw & CBRS_BORDER_TOP) rect.top += 2;
    if (dw & CBRS_BORDER_RIGHT) rect.right -= 2;
    if (dw & CBRS_BORDER_BOTTOM) rect.bottom -= 2;
    // The gripper strip only shows while docked.
    if ((dw & CBRS_GRIPPER) && !(dw & CBRS_FLOATING)) {
        // The gripper takes 8 pixels from the leading end, left or top by orientation.
        if (bHorz) rect.left += 8;
        else rect.top += 8;
    }
    // The SetBorders margins come on top of the style's borders and the gripper.
    rect.left += m_cxLeftBorder;
    rect.right -= m_cxRightBorder;
    rect.top += m_cyTopBorder;
    rect.bottom -= m_cyBottomBorder;
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

CRect CControlBar::GetRectInParent() const
{
    CRect rc;
    GetWindowRect(&rc);
    // Child windows are positioned in their parent's client coordinates, so the result can be
    // compared with, or passed to, MoveIfChanged.
    if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rc);
    return rc;
}

void CControlBar::MoveIfChanged(const CRect& rcInParent)
{
    if (!m_hWnd) return;
    // Skipping an unchanged position spares needless window messages at each layout.
    if (GetRectInParent() == rcInParent) return;
    SetWindowPos(nullptr, rcInParent.left, rcInParent.top, rcInParent.Width(), rcInParent.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by a derived bar is kept.
    if (!cs.lpszClass) cs.lpszClass = AfxControlBarClass();
    return CWnd::PreCreateWindow(cs);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // A bar made in a frame belongs to it: the frame finds it by id and is
    // the target of its commands, wherever it docks or floats later.
    CWnd* pParent = GetParent();
    if (pParent && pParent->IsFrameWnd()) {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(pParent);
        m_pDockSite = pFrame;
        auto& list = pFrame->m_listControlBars;
        // The search keeps a bar from being listed twice.
        if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
        // An owner set before creation stays.
        if (!m_pOwnerWnd) SetOwner(pFrame);
    }
    return 0;
}

void CControlBar::DetachFromDocking()
{
    // The drag ends first, while the dock bar and the site are still attached.
    if (m_pDockContext) m_pDockContext->CancelDrag();
    if (m_pDockBar) {
        // Dock bars clear this pointer when they go, so it is live here.
        CDockBar* pDockBar = m_pDockBar;
        // Cleared before the call, so the bar no longer points at the dock bar while that is
        // forgetting it.
        m_pDockBar = nullptr;
        pDockBar->ForgetBar(this);
    }
    if (CFrameWnd* pFrame = m_pDockSite) {
        auto& list = pFrame->m_listControlBars;
        // Removing a bar that is not listed changes nothing, so this method can run twice.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void CControlBar::OnDestroy()
{
    DetachFromDocking();
    // Cleared after the detach, which needs the site to reach the frame's list.
    m_pDockSite = nullptr;
    CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy()
{
    // Nothing may touch the object after this; an override has to call it last.
    if (m_bAutoDelete) delete this;
}

void CControlBar::OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout)
{
    // A bar placed straight in a frame (a status bar, a bar not docked yet).
    if (!IsVisible() || !(m_dwBarStyle & CBRS_ALIGN_ANY)) return;
    CRect rc = pLayout->rect;
    CSize sizeAvail = rc.Size();
    DWORD dwMode = pLayout->bStretch ? LM_STRETCH : 0;
    BOOL bHorz = (m_dwBarStyle & CBRS_ORIENT_HORZ) != 0;
    dwMode |= bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
    // Limits the size to the space left: a stretched 32767 in a 640 pixel area becomes 640, and a
    // negative size becomes 0.
    size.cx = std::max(0, std::min(size.cx, sizeAvail.cx));
    size.cy = std::max(0, std::min(size.cy, sizeAvail.cy));
    // Narrows rc to the bar's strip and takes that strip out of pLayout->rect for the bars that
    // follow.
    AfxTakeBarStrip(pLayout, m_dwBarStyle, bHorz, size, rc);
    // Without stretching, the strip is cut back to the bar's own length.
    if (!pLayout->bStretch) {
        if (bHorz)
            rc.right = rc.left + size.cx;
        else
            rc.bottom = rc.top + size.cy;
    }
    // A query uses up the space in the same way but moves no window.
    if (!pLayout->bQuery) MoveIfChanged(rc);
}

void CControlBar::OnIdleUpdateCmdUI()
{
    if (!IsVisible()) return;
    // Hidden bars are skipped, so their items are not updated until they show again.
    if (CFrameWnd* pTarget = GetCommandTarget()) OnUpdateCmdUI(pTarget, TRUE);
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pDockBar && m_pDockContext) {
        // Screen coordinates stay valid while the bar itself moves during the drag.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockBar && m_pDockContext) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CControlBar::OnCaptureChanged(CWnd* pWnd)
{
    // Another window taking the mouse ends a drag of this bar.
    if (m_pDockContext && m_pDockContext->IsTracking() && pWnd != this) m_pDockContext->CancelDrag();
    CWnd::OnCaptureChanged(pWnd);
}

// Sizes add up in the stacking direction and take the maximum across it. With rect 0,0,640,480, a
// top bar 28 high gets rows 0 to 27, rect.top becomes 28 and sizeTotal.cy grows by 28, so the next
// top bar starts below it.
void AfxTakeBarStrip(AFX_SIZEPARENTPARAMS* pLayout, DWORD dwBarStyle, BOOL bHorz, CSize size, CRect& rc)
{
    if (bHorz) {
        pLayout->sizeTotal.cy += size.cy;
        pLayout->sizeTotal.cx = std::max(pLayout->sizeTotal.cx, size.cx);
        if (dwBarStyle & CBRS_ALIGN_TOP) {
            rc.bottom = rc.top + size.cy;
            pLayout->rect.top += size.cy;
        } else {
            // Without the top flag a horizontal bar takes its strip from the bottom; likewise a
            // vertical one without the left flag takes it from the right.
            rc.top = rc.bottom - size.cy;
            pLayout->rect.bottom -= size.cy;
        }
    } else {
        pLayout->sizeTotal.cx += size.cx;
        pLayout->sizeTotal.cy = std::max(pLayout->sizeTotal.cy, size.cy);
        if (dwBarStyle & CBRS_ALIGN_LEFT) {
            rc.right = rc.left + size.cx;
            pLayout->rect.left += size.cx;
        } else {
            rc.left = rc.right - size.cx;
            pLayout->rect.right -= size.cx;
        }
    }
}
