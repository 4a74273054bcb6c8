// SPDX-License-Identifier: Apache-2.0
// The sizable bar's sizing cursor, the non-client button presses and the
// edge drag that resizes a docked bar, live or with a drag line.
#include <QCoreApplication>
#include <QKeyEvent>
#include <cstring>

#include "framework/Cursor.h"
#include "framework/DC.h"
#include "framework/DockContext.h"
#include "framework/FrameWnd.h"
#include "framework/Settings.h"
#include "treebar/SizableBar.h"
#include "res/resource.h"

namespace {
// Shared by every bar for the program's life: a cursor is loaded once and
// again only when the other orientation asks for the other one.
UINT s_nLastCursorId = 0;
HCURSOR s_hLoadedCursor = nullptr;
HCURSOR s_hCursorInUse = nullptr;
}  // namespace

namespace {
// Escape during an edge drag ends it as a right press does, before any
// accelerator of the key (Escape's ends in-place editing) can take it.
class CEscapeKeyFilter : public QObject {
public:
    explicit CEscapeKeyFilter(CSizableBar* pBar) : m_pBar(pBar) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape || !m_pBar->m_bEdgeDrag) return false;
        e->accept();
        if (e->type() == QEvent::KeyPress) m_pBar->EndEdgeDrag(FALSE);
        return true;
    }

private:
    CSizableBar* m_pBar;
};
}  // namespace

BOOL CSizableBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTSIZE || m_bEdgeDrag) return CControlBar::OnSetCursor(pWnd, nHitTest, message);
    BOOL bVert = IsDockedTopBottom();
    UINT nID = bVert ? AFX_IDC_VSPLITBAR : AFX_IDC_HSPLITBAR;
    UINT nFallback = bVert ? IDC_SIZENS : IDC_SIZEWE;
    HCURSOR hToDestroy = nullptr;
    if (nID != s_nLastCursorId) {
        HINSTANCE hInst = AfxFindResourceHandle(nID, RT_GROUP_CURSOR);
        hToDestroy = s_hLoadedCursor;
        s_hLoadedCursor = hInst ? ::LoadCursor(hInst, nID) : nullptr;
        s_hCursorInUse = s_hLoadedCursor ? s_hLoadedCursor : ::LoadCursor(nullptr, nFallback);
        s_nLastCursorId = nID;
    }
    ::SetCursor(s_hCursorInUse);
    if (hToDestroy) ::DestroyCursor(hToDestroy);
    return TRUE;
}

void CSizableBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (m_bEdgeDrag) return;
    m_nPressHit = nHitTest;
    if (!IsFloating()) {
        switch (nHitTest) {
        case HTSIZE: BeginEdgeDrag(); return;
        case HTSYSMENU: DrawBoxEdge(m_rcCloseBox, EDGE_SUNKEN); return;
        case HTMINBUTTON: DrawBoxEdge(m_rcFloatBox, EDGE_SUNKEN); return;
        default: break;
        }
    }
    CControlBar::OnNcLButtonDown(nHitTest, point);
}

void CSizableBar::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // The second press of a double click starts nothing, but it is a press.
    if (!m_bEdgeDrag) m_nPressHit = nHitTest;
    CControlBar::OnNcLButtonDblClk(nHitTest, point);
}

void CSizableBar::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    if (m_bEdgeDrag) return;
    UINT nPressHit = m_nPressHit;
    m_nPressHit = 0;
    if (!IsFloating()) {
        // For the boxes only where the release happens counts. A release on
        // the edge begins a drag only for a press that began there and a
        // button still held: otherwise nothing would ever end that drag.
        switch (nHitTest) {
        case HTSIZE:
            if (nPressHit == HTSIZE && (AfxGetMouseButtons() & MK_LBUTTON)) BeginEdgeDrag();
            return;
        case HTSYSMENU:
            ShowWindow(SW_HIDE);
            if (m_pDockContext) m_pDockContext->ToggleDocking();
            return;
        case HTMINBUTTON:
            if (m_pDockContext) m_pDockContext->ToggleDocking();
            return;
        default: break;
        }
    }
    CControlBar::OnNcLButtonUp(nHitTest, point);
}

void CSizableBar::BeginEdgeDrag()
{
    m_nPressHit = 0;   // the drag takes the press
    SetCapture();
    // Finish pending painting first: the line is drawn over a frozen picture.
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_bLiveDrag = IsLiveDragEnabled();
    if (!m_bLiveDrag && m_pDockSite) m_pDockSite->LockWindowUpdate();
    m_sizeBeforeDrag = IsDockedTopBottom() ? m_sizeTopBottom : m_sizeLeftRight;
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    m_ptDragAnchor = CPoint(rcWnd.left + (m_rcSizingEdge.left + m_rcSizingEdge.right) / 2,
                            rcWnd.top + (m_rcSizingEdge.top + m_rcSizingEdge.bottom) / 2);
    m_sizeLargest = CalcLargestSize();
    m_bEdgeDrag = TRUE;
    if (!m_bLiveDrag) InvertDragLine();
    if (!m_pEscapeKey) m_pEscapeKey = std::make_unique<CEscapeKeyFilter>(this);
    if (QCoreApplication* pApp = QCoreApplication::instance()) pApp->installEventFilter(m_pEscapeKey.get());
}

void CSizableBar::TrackEdgeDrag(CPoint ptScreen)
{
    EDockSide side = GetDockSide();
    CSize size = CalcEdgeDragSize(side, m_sizeBeforeDrag, ptScreen - m_ptDragAnchor, m_sizeSmallest,
                                  m_sizeLargest);
    BOOL bVert = IsSideTopBottom(side);
    if (bVert ? size.cy == m_sizeTopBottom.cy : size.cx == m_sizeLeftRight.cx) return;
    if (!m_bLiveDrag) InvertDragLine();   // erases it at the old place
    (bVert ? m_sizeTopBottom : m_sizeLeftRight) = size;
    if (!m_bLiveDrag)
        InvertDragLine();
    else if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

void CSizableBar::EndEdgeDrag(BOOL bKeep)
{
    if (!m_bLiveDrag) {
        InvertDragLine();
        ::LockWindowUpdate(nullptr);
    }
    // Cleared first, so the capture change that the release causes finds no drag.
    m_bEdgeDrag = FALSE;
    if (QCoreApplication* pApp = QCoreApplication::instance(); pApp && m_pEscapeKey)
        pApp->removeEventFilter(m_pEscapeKey.get());
    // A window that took the capture from us keeps it.
    if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
    if (!bKeep) (IsDockedTopBottom() ? m_sizeTopBottom : m_sizeLeftRight) = m_sizeBeforeDrag;
    if (m_pDockSite) m_pDockSite->DelayRecalcLayout();
}

void CSizableBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bEdgeDrag) {
        if (!(nFlags & MK_LBUTTON)) {
            // The button came up where the drag never heard of it.
            EndEdgeDrag(FALSE);
        } else {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            TrackEdgeDrag(ptScreen);
        }
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CSizableBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_nPressHit = 0;
    if (m_bEdgeDrag) EndEdgeDrag(TRUE);
    CControlBar::OnLButtonUp(nFlags, point);
}

void CSizableBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_bEdgeDrag) EndEdgeDrag(FALSE);
    CControlBar::OnRButtonDown(nFlags, point);
}

void CSizableBar::OnCaptureChanged(CWnd* pWnd)
{
    if (m_bEdgeDrag && pWnd != this) EndEdgeDrag(FALSE);
    CControlBar::OnCaptureChanged(pWnd);
}

void CSizableBar::InvertDragLine()
{
    CFrameWnd* pFrame = m_pDockSite;
    if (!pFrame || !pFrame->m_hWnd) return;
    CRect rcBar, rcFrame;
    GetWindowRect(&rcBar);
    pFrame->GetWindowRect(&rcFrame);
    CRect rcEdge = m_rcSizingEdge;
    rcEdge.OffsetRect(rcBar.left - rcFrame.left, rcBar.top - rcFrame.top);
    BOOL bVert = IsDockedTopBottom();
    CRect rc = CalcDragLineRect(GetDockSide(), rcEdge, bVert ? m_sizeTopBottom : m_sizeLeftRight, m_sizeBeforeDrag);
    CDC* pDC = pFrame->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!pDC) return;
    CBrush* pOld = nullptr;
    CBrush* pHalftone = CBrush::GetHalftoneBrush();
    if (pHalftone) pOld = pDC->SelectObject(pHalftone);
    pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
    if (pHalftone) pDC->SelectObject(pOld);
    pFrame->ReleaseDC(pDC);
}

CSize CSizableBar::CalcLargestSize()
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (!pFrame) return IsDockedTopBottom() ? m_sizeTopBottom : m_sizeLeftRight;
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    int w = rcClient.Width(), h = rcClient.Height();
    BOOL bVert = IsDockedTopBottom();
    const UINT vertIds[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_STATUS_BAR};
    const UINT horzIds[] = {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
    auto Subtract = [&](UINT nID) {
        if (CControlBar* pBar = pFrame->GetControlBar(nID)) {
            CRect rc;
            pBar->GetWindowRect(&rc);
            w -= rc.Width();
            h -= rc.Height();
        }
    };
    if (bVert)
        for (UINT nID : vertIds) Subtract(nID);
    else
        for (UINT nID : horzIds) Subtract(nID);
    // Adding our own size back lets the bar grow until 4 pixels remain.
    CSize sizeNow = bVert ? m_sizeTopBottom : m_sizeLeftRight;
    return CSize(w - 4 + sizeNow.cx, h - 4 + sizeNow.cy);
}

BOOL CSizableBar::IsLiveDragEnabled()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return FALSE;
    unsigned char buf[4] = {0, 0, 0, 0};
    unsigned long cb = sizeof buf;
    unsigned long nType = 0;
    LSTATUS nResult = RegQueryValueEx(hKey, "DragfullWindows", nullptr, &nType, buf, &cb);
    RegCloseKey(hKey);
    return nResult == ERROR_SUCCESS && std::strcmp(reinterpret_cast<const char*>(buf), "1") == 0;
}
