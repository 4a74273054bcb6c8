// SPDX-License-Identifier: Apache-2.0
// CWnd painting: invalid regions, synchronous redraws, the default
// non-client and client paint, window DCs and the update lock.
#include <QPainter>

#include "framework/DC.h"
#include "framework/WindowDC.h"
#include "framework/WndInternal.h"

namespace {
// Paints windows into a backing image from which the widgets copy. Invalidation collects in
// rgnUpdate and bNcDirty and asks Qt for an update; the drawing happens in UpdateWindow or in the
// AfxPaint functions, whichever comes first, and clears those marks. bInPaint keeps OnPaint from
// being entered again while it runs. A separate part freezes one window at a time, recorded in
// g_pLocked, under an overlay with its picture.
CWnd* g_pLocked = nullptr;
QRect ToQRect(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }

// Whether RedrawWindow's flags take the children along.
bool IncludesChildren(const CWnd* pWnd, UINT flags)
{
    // RDW_ALLCHILDREN wins if both flags are given; with neither, a parent that clips its children
    // leaves them out.
    if (flags & RDW_ALLCHILDREN) return true;
    if (flags & RDW_NOCHILDREN) return false;
    return !(pWnd->GetStyle() & WS_CLIPCHILDREN);
}
}  // namespace

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::InvalidateRect(const CRect* lpRect, BOOL bErase)
{
    CWndImpl* p = m_pImpl.get();
    if (!m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    // Clipped to the client area, so that rgnUpdate does not grow by parts that cannot be seen.
    if (lpRect) rc.IntersectRect(rc, *lpRect);
    if (!rc.IsRectEmpty()) p->rgnUpdate += ToQRect(rc);
    // A request to erase sticks: a later call with FALSE does not withdraw it.
    if (bErase) p->bErase = true;
    if (p->pClient) {
        // A control's widget is updated as a whole, even for a partial rectangle.
        if (lpRect && !p->bControl) p->pClient->update(ToQRect(rc));
        else p->pClient->update();
    }
}

void CWnd::ValidateRect(const CRect* lpRect)
{
    CWndImpl* p = m_pImpl.get();
    if (!lpRect) p->rgnUpdate = QRegion();
    else p->rgnUpdate -= ToQRect(*lpRect);
}

void CWnd::UpdateWindow()
{
    // Paints now, whether or not Qt has the window on a screen yet; the
    // widgets copy the result at their next paint.
    CWndImpl* p = m_pImpl.get();
    if (!m_hWnd || !IsWindowVisible()) return;
    p->EnsureBacking();
    if (p->bNcDirty) {
        // Cleared before the call, so a frame that becomes dirty again during OnNcPaint stays
        // marked.
        p->bNcDirty = false;
        OnNcPaint();
        if (!m_hWnd) return;
        if (p->pOuter) p->pOuter->update();
    }
    if (!p->rgnUpdate.isEmpty() && !p->bInPaint) {
        // A control's widget does its own drawing; for it only the region is reset and an update
        // requested.
        if (!p->bControl) {
            p->bInPaint = true;
            OnPaint();
            if (!m_hWnd) return;
            p->bInPaint = false;
        }
        p->rgnUpdate = QRegion();
        if (p->pClient) p->pClient->update();
    }
}

// Works in two passes: first the whole tree is marked, then it is painted if the flags ask for it
// at once.
BOOL CWnd::RedrawWindow(const CRect* lpRectUpdate, CRgn*, UINT flags)
{
    if (!m_hWnd) return FALSE;
    CWndImpl* p = m_pImpl.get();
    bool bChildren = IncludesChildren(this, flags);
    if (flags & RDW_INVALIDATE) {
        InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
        if (flags & RDW_FRAME) {
            p->bNcDirty = true;
            if (p->pOuter) p->pOuter->update();
        }
    }
    if (flags & RDW_VALIDATE) ValidateRect(lpRectUpdate);
    if (bChildren && (flags & (RDW_INVALIDATE | RDW_VALIDATE))) {
        for (CWnd* pChild : std::vector<CWnd*>(m_children)) {
            CRect rcChild;
            pChild->GetWindowRect(&rcChild);
            ScreenToClient(&rcChild);
            // Children outside the rectangle are skipped; one that overlaps it is marked in full.
            if (lpRectUpdate && !CRect().IntersectRect(rcChild, *lpRectUpdate)) continue;
            // The paint-now flags are removed, so nothing is drawn until all the marking is done.
            // RDW_ALLCHILDREN carries the request on to deeper levels.
            pChild->RedrawWindow(nullptr, nullptr, (flags & ~(RDW_UPDATENOW | RDW_ERASENOW)) | RDW_ALLCHILDREN);
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        UpdateWindow();
        if (bChildren) {
            std::vector<CWnd*> queue(m_children);
            // The queue grows while it is walked, level by level, so parents paint before their
            // children. An index is used because insert may move the elements.
            for (size_t i = 0; i < queue.size(); ++i) {
                if (!queue[i]->m_hWnd) continue;
                queue[i]->UpdateWindow();
                queue.insert(queue.end(), queue[i]->m_children.begin(), queue[i]->m_children.end());
            }
        }
    }
    return TRUE;
}

void AfxPaintNonClient(CWnd* pWnd, QWidget* pWidget, const QRect& rcUpdate)
{
    CWndImpl* p = pWnd->Impl();
    p->EnsureBacking();
    if (p->bNcDirty) {
        p->bNcDirty = false;
        pWnd->OnNcPaint();
        if (!pWnd->m_hWnd) return;
    }
    // The outer widget and the backing image share their origin, hence no offset.
    p->BlitBacking(pWidget, rcUpdate, QPoint(0, 0));
}

void AfxPaintClient(CWnd* pWnd, QWidget* pWidget, const QRect& rcUpdate)
{
    CWndImpl* p = pWnd->Impl();
    p->EnsureBacking();
    if (!p->rgnUpdate.isEmpty() && !p->bInPaint) {
        p->bInPaint = true;
        pWnd->OnPaint();
        if (!pWnd->m_hWnd) return;
        p->bInPaint = false;
        p->rgnUpdate = QRegion();
    }
    // The client widget shows a part of the window-sized image: with a 4 pixel frame its (0, 0) is
    // the image's (4, 4).
    p->BlitBacking(pWidget, rcUpdate, QPoint(p->rcClient.left, p->rcClient.top));
}

void CWnd::OnNcPaint()
{
    CRect rcClient = GetClientRectInWindow();
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Moved to the origin, as rcClient and the drawing below are in window coordinates.
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    // With no non-client area there is nothing to draw.
    if (rcClient == rcWindow) return;
    CWindowDC dc(this);
    // The fills below cover the full window rectangle; the exclusion protects the client pixels in
    // the same image.
    dc.ExcludeClipRect(&rcClient);
    CRect rc = rcWindow;
    if (m_dwStyle & WS_THICKFRAME) {
        dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
        dc.DrawEdge(&rc, EDGE_RAISED, BF_RECT | BF_ADJUST);
        // DrawEdge with BF_ADJUST has already taken 2 pixels off each side, so this makes 4, the
        // width OnNcCalcSize reserves for WS_THICKFRAME. The dialog frame reaches its 3 as 2 + 1.
        rc.DeflateRect(2, 2);
    } else if (m_dwStyle & WS_DLGFRAME) {
        dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
        dc.DrawEdge(&rc, EDGE_RAISED, BF_RECT | BF_ADJUST);
        rc.DeflateRect(1, 1);
    } else if (m_dwStyle & WS_BORDER) {
        COLORREF cr = GetSysColor(COLOR_WINDOWFRAME);
        dc.Draw3dRect(&rc, cr, cr);
        rc.DeflateRect(1, 1);
    }
    // The edges go inside whatever frame was drawn, which is why rc is reduced at each step.
    if (m_dwExStyle & WS_EX_CLIENTEDGE) dc.DrawEdge(&rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (m_dwExStyle & WS_EX_STATICEDGE) {
        dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
}

void CWnd::OnPaint()
{
    CPaintDC dc(this);
}

BOOL CWnd::OnEraseBkgnd(CDC* pDC)
{
    HBRUSH hbr = GetClassBackground();
    // Without a class brush nothing is filled, and FALSE tells the caller so.
    if (!hbr) return FALSE;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillRect(&rc, hbr);
    return TRUE;
}

const QImage& CWnd::GetBackingImage() const
{
    m_pImpl->EnsureBacking();
    return m_pImpl->imgBacking;
}

const QImage* CWnd::GetLockImage() const
{
    return g_pLocked == this ? &m_pImpl->imgLock : nullptr;
}

// The caller owns the returned DC and gives it back through ReleaseDC, which deletes it. The
// region is ignored.
CDC* CWnd::GetDCEx(CRgn*, DWORD flags)
{
    if (!m_hWnd) return nullptr;
    // The lock DC needs both flags and this window as the locked one; otherwise the flags yield an
    // ordinary window or client DC.
    if ((flags & DCX_LOCKWINDOWUPDATE) && (flags & DCX_WINDOW) && g_pLocked == this)
        return new CLockedWindowDC(this);
    if (flags & DCX_WINDOW) return new CWindowDC(this);
    return new CClientDC(this);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC) return 0;
    delete pDC;
    return 1;
}

CWnd* CWnd::GetLockedWindow() { return g_pLocked; }

BOOL CWnd::LockWindowUpdate()
{
    CWndImpl* p = m_pImpl.get();
    // Fails while another window holds the lock. Locking the same window again succeeds and keeps
    // the first picture.
    if (!m_hWnd || !p->pOuter || (g_pLocked && g_pLocked != this)) return FALSE;
    if (g_pLocked == this) return TRUE;
    g_pLocked = this;
    QWidget* pOuter = p->pOuter;
    // Taken before the overlay exists, so that the picture does not contain it.
    p->imgLock = pOuter->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On a scaled display the grab comes in device pixels, so a 200 x 100 widget may give 400 x
    // 200; it is brought back to the widget's own size.
    if (p->imgLock.size() != pOuter->size()) p->imgLock = p->imgLock.scaled(pOuter->size());
    CLockOverlay* pOverlay = new CLockOverlay(this, pOuter);
    pOverlay->setGeometry(pOuter->rect());
    pOverlay->show();
    pOverlay->raise();
    p->pLockOverlay = pOverlay;
    return TRUE;
}

void CWnd::UnlockWindowUpdate()
{
    if (g_pLocked != this) return;
    g_pLocked = nullptr;
    CWndImpl* p = m_pImpl.get();
    if (p->pLockOverlay) {
        // deleteLater leaves the overlay alive until the event loop runs, so it is cut off from
        // the window first.
        p->pLockOverlay->m_pWnd = nullptr;
        p->pLockOverlay->hide();
        p->pLockOverlay->deleteLater();
    }
    p->pLockOverlay = nullptr;
    p->imgLock = QImage();
    if (p->pOuter) p->pOuter->update();
}

BOOL LockWindowUpdate(HWND hWnd)
{
    // A null handle releases whatever window is locked, and succeeds even if none is.
    if (!hWnd) {
        if (CWnd* pLocked = CWnd::GetLockedWindow()) pLocked->UnlockWindowUpdate();
        return TRUE;
    }
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    return pWnd ? pWnd->LockWindowUpdate() : FALSE;
}
