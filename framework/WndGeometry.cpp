// SPDX-License-Identifier: Apache-2.0
// CWnd geometry: rectangles, coordinate conversion, placement, the
// non-client calculation, showing and the frame layout of bars.
#include <QWidget>
#include <algorithm>

#include "framework/WndInternal.h"

namespace {
// Keeps a window's rectangles in step with the Qt widgets that carry it. SetWindowPos handles
// moves asked for by the program and HandleGeometryChange those that Qt reports; both run
// DoNcCalcSize when the size changed and then OnWindowPosChanged, which calls OnSize and OnMove.
// The client rectangle computed there, rcClient, is relative to the window's corner, and the
// coordinate conversions and GetClientRect depend on it. RepositionBars sits on top, letting bars
// take their share before the left-over pane is moved.
QRect ToQRect(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
// Right and bottom come from x + width and y + height because QRect::right() is one less than the
// exclusive edge CRect uses: a QRect at (10, 20) sized 30 x 40 becomes (10, 20, 40, 60), not (10,
// 20, 39, 59).
CRect ToCRect(const QRect& rc) { return CRect(rc.x(), rc.y(), rc.x() + rc.width(), rc.y() + rc.height()); }
}  // namespace

void CWnd::GetWindowRect(CRect* lpRect) const
{
    QWidget* pOuter = GetWidget();
    if (!pOuter) { lpRect->SetRectEmpty(); return; }
    QPoint pt = pOuter->mapToGlobal(QPoint(0, 0));
    *lpRect = CRect(pt.x(), pt.y(), pt.x() + pOuter->width(), pt.y() + pOuter->height());
}

// The result starts at (0, 0), as only the size of rcClient is used; GetClientRectInWindow keeps
// the offset. Without a handle the result is a default rectangle.
void CWnd::GetClientRect(CRect* lpRect) const
{
    const CRect& rc = m_pImpl->rcClient;
    *lpRect = m_hWnd ? CRect(0, 0, rc.Width(), rc.Height()) : CRect();
}

CRect CWnd::GetClientRectInWindow() const { return m_pImpl->rcClient; }

void CWnd::ClientToScreen(CPoint* lpPoint) const
{
    CRect rc;
    GetWindowRect(&rc);
    // Two offsets add up: the window's corner on the screen and the client area's corner in the
    // window. A window at (100, 50) with a 4 pixel frame puts client (0, 0) at (104, 54).
    lpPoint->Offset(rc.left + m_pImpl->rcClient.left, rc.top + m_pImpl->rcClient.top);
}

void CWnd::ClientToScreen(CRect* lpRect) const
{
    CPoint pt;
    ClientToScreen(&pt);
    lpRect->OffsetRect(pt);
}

void CWnd::ScreenToClient(CPoint* lpPoint) const
{
    CPoint pt;
    ClientToScreen(&pt);
    lpPoint->Offset(-pt.x, -pt.y);
}

void CWnd::ScreenToClient(CRect* lpRect) const
{
    CPoint pt;
    ClientToScreen(&pt);
    lpRect->OffsetRect(-pt.x, -pt.y);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(const CRect& rect, BOOL bRepaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), bRepaint);
}

// The order matters: OnWindowPosChanging may alter the request, the widget is moved, the client
// rectangle is recomputed, and only then does OnWindowPosChanged report the outcome.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    if (!m_hWnd) return FALSE;
    QWidget* pPlacement = GetPlacementWidget();
    QRect g = pPlacement->geometry();
    WINDOWPOS wp;
    wp.hwnd = m_hWnd;
    wp.hwndInsertAfter = pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr;
    // Ignored coordinates are replaced by the current ones, so that the handler sees a complete
    // rectangle and gNew can be compared with g as a whole.
    wp.x = (nFlags & SWP_NOMOVE) ? g.x() : x;
    wp.y = (nFlags & SWP_NOMOVE) ? g.y() : y;
    wp.cx = (nFlags & SWP_NOSIZE) ? g.width() : std::max(0, cx);
    wp.cy = (nFlags & SWP_NOSIZE) ? g.height() : std::max(0, cy);
    wp.flags = nFlags;
    OnWindowPosChanging(&wp);
    // The handler may have destroyed the window, so the handle is tested again before any widget
    // is touched.
    if (!m_hWnd) return FALSE;
    nFlags = wp.flags;

    QSize sizeOld = GetWidget()->size();
    QRect gNew(wp.x, wp.y, std::max(0, wp.cx), std::max(0, wp.cy));
    // While the depth is above zero HandleGeometryChange returns at once; otherwise the events
    // that setGeometry raises would report the same move a second time.
    ++m_pImpl->nPosDepth;
    if (!(nFlags & SWP_NOZORDER)) {
        if (pWndInsertAfter == &wndBottom) pPlacement->lower();
        else if (!pWndInsertAfter || pWndInsertAfter == &wndTop) pPlacement->raise();
        else if (pWndInsertAfter->GetPlacementWidget()) pPlacement->stackUnder(pWndInsertAfter->GetPlacementWidget());
    }
    if (gNew != g) pPlacement->setGeometry(gNew);
    --m_pImpl->nPosDepth;
    // Measured on the outer widget, not taken from the request, because Qt may hold a widget to
    // its minimum or maximum size.
    bool bSized = GetWidget()->size() != sizeOld;
    if (bSized || (nFlags & SWP_FRAMECHANGED)) DoNcCalcSize();
    // Recorded so that a geometry event arriving later with these values is recognised as already
    // handled.
    m_pImpl->rcPlacementKnown = GetWidget()->geometry();
    if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOWNA);
    if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    if (!(nFlags & SWP_NOREDRAW) && (bSized || (nFlags & SWP_FRAMECHANGED))) {
        m_pImpl->bNcDirty = true;
        if (GetWidget()) GetWidget()->update();
    }
    wp.x = gNew.x();
    wp.y = gNew.y();
    wp.cx = gNew.width();
    wp.cy = gNew.height();
    // Unchanged parts are flagged as such, which keeps OnWindowPosChanged from calling OnMove for
    // a pure resize.
    if (gNew.topLeft() == g.topLeft()) wp.flags |= SWP_NOMOVE;
    if (!bSized) wp.flags |= SWP_NOSIZE;
    OnWindowPosChanged(&wp);
    return TRUE;
}

void CWnd::HandleGeometryChange()
{
    CWndImpl* p = m_pImpl.get();
    if (!m_hWnd || p->nPosDepth || !p->pOuter) return;
    QRect g = p->pOuter->geometry();
    if (g == p->rcPlacementKnown) return;
    // Compared with the last geometry handled, which must therefore be read before the next lines
    // overwrite it.
    bool bSized = g.size() != p->rcPlacementKnown.size();
    bool bMoved = g.topLeft() != p->rcPlacementKnown.topLeft();
    p->rcPlacementKnown = g;
    if (bSized) DoNcCalcSize();
    WINDOWPOS wp;
    wp.hwnd = m_hWnd;
    wp.x = g.x();
    wp.y = g.y();
    wp.cx = g.width();
    wp.cy = g.height();
    wp.flags = SWP_NOZORDER | SWP_NOACTIVATE | (bSized ? 0 : SWP_NOSIZE) | (bMoved ? 0 : SWP_NOMOVE);
    OnWindowPosChanged(&wp);
}

void CWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (!m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    // OnSize follows the client size, not the window size. The initial value (-1, -1) matches no
    // real size, so even a first size of 0 x 0 is reported. The new size is stored before the
    // call, so a nested pass with the same size does not repeat it.
    if (rc.Size() != m_pImpl->sizeClientSent) {
        m_pImpl->sizeClientSent = rc.Size();
        OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    }
    if (m_hWnd && !(lpwndpos->flags & SWP_NOMOVE)) OnMove(lpwndpos->x, lpwndpos->y);
}

// Passes the window rectangle through OnNcCalcSize and turns the answer into window coordinates. A
// bordered child at (10, 20, 110, 70) comes back as (11, 21, 109, 69) and gives rcClient (1, 1,
// 99, 49).
void CWnd::DoNcCalcSize()
{
    CWndImpl* p = m_pImpl.get();
    QWidget* pOuter = p->pOuter;
    if (!m_hWnd || !pOuter) return;
    CRect rcWindow = ToCRect(pOuter->geometry());
    // A top-level window is measured in screen coordinates, a child in those of its parent widget.
    if (pOuter->isWindow()) GetWindowRect(&rcWindow);
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = rcWindow;
    params.rgrc[1] = rcWindow;
    params.rgrc[2] = p->rcClient;
    OnNcCalcSize(TRUE, &params);
    CRect rc = params.rgrc[0];
    rc.OffsetRect(-rcWindow.left, -rcWindow.top);
    // A frame thicker than the window would turn the rectangle inside out; it collapses to zero
    // size instead.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    bool bChanged = rc != p->rcClient;
    p->rcClient = rc;
    p->EnsureBacking();
    if (QWidget* pClient = p->pClient) {
        QRect q = ToQRect(rc);
        if (pClient->geometry() != q) pClient->setGeometry(q);
    }
    p->bNcDirty = true;
    pOuter->update();
    if (bChanged || p->rgnUpdate.isEmpty()) {
        p->rgnUpdate = QRegion(0, 0, rc.Width(), rc.Height());
        p->bErase = true;
        if (p->pClient) p->pClient->update();
    }
}

void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    QWidget* pOuter = GetWidget();
    if (!pOuter || pOuter->isWindow()) return;   // the desktop frames top-level windows
    // Only the thickest frame style counts, while the edge styles add to it: WS_THICKFRAME with
    // WS_EX_CLIENTEDGE gives 4 + 2 = 6 pixels a side. CalcWindowRect and OnNcPaint use the same
    // widths and must change together with these.
    int n = 0;
    if (m_dwStyle & WS_THICKFRAME) n = 4;
    else if (m_dwStyle & WS_DLGFRAME) n = 3;
    else if (m_dwStyle & WS_BORDER) n = 1;
    if (m_dwExStyle & WS_EX_CLIENTEDGE) n += 2;
    if (m_dwExStyle & WS_EX_STATICEDGE) n += 1;
    lpncsp->rgrc[0].DeflateRect(n, n);
}

void CWnd::CalcWindowRect(CRect* lpClientRect, UINT nAdjustType)
{
    int n = 0;
    if (m_dwStyle & WS_THICKFRAME) n = 4;
    else if (m_dwStyle & WS_DLGFRAME) n = 3;
    else if (m_dwStyle & WS_BORDER) n = 1;
    // The border adjustment (0) leaves a client edge inside the given rectangle.
    if ((m_dwExStyle & WS_EX_CLIENTEDGE) && nAdjustType != 0) n += 2;
    if (m_dwExStyle & WS_EX_STATICEDGE) n += 1;
    lpClientRect->InflateRect(n, n);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_hWnd) return FALSE;
    BOOL bWasVisible = (m_dwStyle & WS_VISIBLE) != 0;
    QWidget* pPlacement = GetPlacementWidget();
    QWidget* pOuter = GetWidget();
    if (nCmdShow == SW_HIDE) {
        // The style bit changes before the widgets do, so handlers run by Qt's hide event already
        // see the window as hidden.
        m_dwStyle &= ~WS_VISIBLE;
        pOuter->hide();
        if (pPlacement != pOuter) pPlacement->hide();
        return bWasVisible;
    }
    m_dwStyle |= WS_VISIBLE;
    pOuter->show();
    if (pPlacement != pOuter) pPlacement->show();
    QWidget* pTop = pPlacement;
    if (pTop->isWindow()) {
        switch (nCmdShow) {
        case SW_SHOWMAXIMIZED: pTop->showMaximized(); break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: pTop->showMinimized(); break;
        case SW_RESTORE:
        case SW_SHOWNORMAL: pTop->showNormal(); break;
        default: break;
        }
    }
    return bWasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* p = GetPlacementWidget();
    // Both conditions are needed: the style bit is the window's own wish, while isVisible() is
    // also false when an ancestor is hidden.
    return p && (m_dwStyle & WS_VISIBLE) && p->isVisible();
}

BOOL CWnd::IsWindowEnabled() const { return GetWidget() && GetWidget()->isEnabled(); }

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // Read before the change, as the return value is the former state. Qt also reports a widget as
    // disabled when its parent is.
    BOOL bWasDisabled = !IsWindowEnabled();
    if (QWidget* p = GetWidget()) p->setEnabled(bEnable != FALSE);
    if (bEnable) m_dwStyle &= ~WS_DISABLED; else m_dwStyle |= WS_DISABLED;
    return bWasDisabled;
}

BOOL CWnd::IsZoomed() const
{
    QWidget* p = GetPlacementWidget();
    return p && p->isMaximized();
}

void CWnd::BringWindowToTop()
{
    if (QWidget* p = GetPlacementWidget()) {
        p->raise();
        if (p->isWindow()) p->activateWindow();
    }
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag,
                          CRect* lpRectParam, const CRect* lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout;
    layout.bStretch = bStretch;
    layout.bQuery = nFlag == reposQuery;
    if (lpRectClient) layout.rect = *lpRectClient;
    else GetClientRect(&layout.rect);
    CWnd* pLeftOver = nullptr;
    // A copy is walked, so a handler that adds or removes children cannot upset the loop.
    std::vector<CWnd*> children = m_children;
    for (CWnd* pChild : children) {
        if (!pChild->m_hWnd) continue;
        UINT nID = pChild->m_nID;
        // The left-over pane is recognised first, so it is not laid out as a bar even when its ID
        // lies within the range.
        if (nID == nIDLeftOver) pLeftOver = pChild;
        else if (nID >= nIDFirst && nID <= nIDLast) pChild->OnSizeParent(&layout);
    }
    if (nFlag == reposQuery) {
        if (lpRectParam) {
            if (bStretch) *lpRectParam = layout.rect;
            else lpRectParam->SetRect(0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    CRect rcLeft = layout.rect;
    if (nFlag == reposExtra && lpRectParam) {
        // Here the parameter holds four margins, not a rectangle: (2, 3, 4, 5) applied to (0, 0,
        // 200, 100) leaves (2, 3, 196, 95).
        rcLeft.left += lpRectParam->left;
        rcLeft.top += lpRectParam->top;
        rcLeft.right -= lpRectParam->right;
        rcLeft.bottom -= lpRectParam->bottom;
    }
    if (pLeftOver) {
        // Grown by the pane's frame, so that its client area fills the space: a WS_BORDER pane for
        // (0, 30, 200, 100) is moved to (-1, 29, 201, 101).
        pLeftOver->CalcWindowRect(&rcLeft);
        pLeftOver->MoveWindow(rcLeft);
    }
}
