// SPDX-License-Identifier: Apache-2.0
#include "framework/DockContext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <climits>
#include <cstdlib>

#include "framework/ControlBar.h"
#include "framework/DC.h"
#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "framework/MiniDockFrameWnd.h"

// Feeds the application's mouse and key events to a running drag; the bar's
// windows see none of them meanwhile, as in a modal loop.
class CDockDragFilter : public QObject {
public:
    explicit CDockDragFilter(CDockContext* pContext) : m_pContext(pContext) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning true keeps an event from its window, false lets it through, so nothing is held
        // back once tracking has stopped.
        if (!m_pContext->IsTracking()) return false;
        switch (e->type()) {
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The button came up where the drag never heard of it.
            if (!(me->buttons() & Qt::LeftButton)) {
                m_pContext->CancelDrag();
                return true;
            }
            QPoint pt = me->globalPosition().toPoint();
            m_pContext->Move(CPoint(pt.x(), pt.y()), (me->modifiers() & Qt::ControlModifier) != 0);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) m_pContext->CancelDrag();
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                auto* me = static_cast<QMouseEvent*>(e);
                QPoint pt = me->globalPosition().toPoint();
                // One last move to the release point, so the target and rectangle that EndDrag
                // reads match where the button came up and whether Ctrl was down.
                m_pContext->Move(CPoint(pt.x(), pt.y()), (me->modifiers() & Qt::ControlModifier) != 0);
                m_pContext->EndDrag();
            }
            return true;
        case QEvent::ShortcutOverride:
            // The drag has every key first: no accelerator (Escape's) may take it.
            e->accept();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) m_pContext->CancelDrag();
            return true;
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    // Not owned: the context owns this filter through m_pFilter and so outlives it.
    CDockContext* m_pContext;
};

namespace {
// Keeps the mouse over the rectangle that follows it.
void KeepUnder(CRect& rc, CPoint pt)
{
    // Each axis is centred on the mouse only when the mouse is outside it. A rectangle at 100..300
    // with the mouse at 450 has its middle at 200, so it moves by 250 to 350..550.
    if (pt.x < rc.left || pt.x >= rc.right) rc.OffsetRect(pt.x - (rc.left + rc.Width() / 2), 0);
    if (pt.y < rc.top || pt.y >= rc.bottom) rc.OffsetRect(0, pt.y - (rc.top + rc.Height() / 2));
}

constexpr int DOCK_ZONE = 8;   // an empty side still takes a bar dragged this close to it
}  // namespace

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar) {}

CDockContext::~CDockContext()
{
    // A context that goes during a drag must still give back the window lock, the capture and the
    // event filter.
    if (m_bTracking) EndTracking();
    if (m_pFilter && qApp) qApp->removeEventFilter(m_pFilter.get());
}

void CDockContext::StartDrag(CPoint pt)
{
    if (m_bTracking || !m_pBar->m_hWnd) return;
    m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite || !m_pDockSite->m_hWnd) return;

    // The sides must be where the frame's layout puts them.
    if (m_pDockSite->m_nIdleFlags & CFrameWnd::idleLayout) m_pDockSite->RecalcLayout();
    CRect rcBar;
    m_pBar->GetWindowRect(&rcBar);
    CRect rcSite;
    m_pDockSite->GetClientRect(&rcSite);
    // Three shapes are measured once: for a horizontal side, for a vertical side and for floating.
    // Move then only shifts them and picks the one to show.
    CSize sizeHorz = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
    CSize sizeVert = m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK);
    CSize sizeFloat = m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    // A docked shape is no longer than the site, in line with the length limit in
    // CDockBar::Arrange.
    sizeHorz.cx = std::min(sizeHorz.cx, rcSite.Width());
    sizeVert.cy = std::min(sizeVert.cy, rcSite.Height());
    CSize sizeFrame = CMiniDockFrameWnd::CalcFrameSize(sizeFloat);

    m_rectDragHorz = CRect(rcBar.TopLeft(), sizeHorz);
    m_rectDragVert = CRect(rcBar.TopLeft(), sizeVert);
    // Steps from the bar's corner out to the corner of a frame around it, past the border and
    // caption, so the bar would float where it now is. A bar already floating uses its real
    // frame's corner instead.
    CPoint ptFrame = rcBar.TopLeft() - CPoint(CMiniDockFrameWnd::BORDER, CMiniDockFrameWnd::BORDER + CMiniDockFrameWnd::CAPTION);
    if (m_pBar->IsFloating()) {
        CRect rcFrame;
        m_pBar->GetDockingFrame()->GetWindowRect(&rcFrame);
        ptFrame = rcFrame.TopLeft();
    }
    m_rectFrameDrag = CRect(ptFrame, sizeFrame);
    KeepUnder(m_rectDragHorz, pt);
    KeepUnder(m_rectDragVert, pt);
    KeepUnder(m_rectFrameDrag, pt);

    m_ptStart = m_ptLast = pt;
    m_bMoved = FALSE;
    m_bDrawn = FALSE;
    // Set before SetCapture, since a capture change can cancel the drag, and EndTracking then
    // needs to find the full state to undo it.
    m_bTracking = TRUE;
    m_bLocked = m_pDockSite->LockWindowUpdate();
    m_pBar->SetCapture();
    if (!m_bTracking) return;   // the capture change cancelled it
    if (!m_pFilter) m_pFilter = std::make_unique<CDockDragFilter>(this);
    qApp->installEventFilter(m_pFilter.get());
    // A move by nothing: it finds the first target and draws the first rectangle without setting
    // m_bMoved.
    Move(pt);
}

CDockBar* CDockContext::FindDockBar() const
{
    static const UINT ids[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                               AFX_IDW_DOCKBAR_RIGHT};
    CDockBar* pBest = nullptr;
    // Starting at 0 with a strict comparison below, equal overlaps go to the earlier id: top,
    // bottom, left, right.
    long long nBest = 0;
    for (UINT nID : ids) {
        CDockBar* pDock = DYNAMIC_DOWNCAST(CDockBar, m_pDockSite->GetControlBar(nID));
        if (!pDock || !pDock->m_hWnd || pDock->m_bFloating) continue;
        DWORD dwAlign = pDock->GetBarStyle() & CBRS_ALIGN_ANY;
        // Sides that the bar's m_dwDockStyle does not allow are passed over.
        if (!(m_pBar->m_dwDockStyle & dwAlign)) continue;
        CRect rcZone;
        pDock->GetWindowRect(&rcZone);
        // The zone reaches a little inward from the frame's edge.
        switch (dwAlign) {
        // The inner edge is set before the outer one moves, as it is measured from it. An empty
        // top bar at 100..100 becomes 96..108.
        case CBRS_ALIGN_TOP: rcZone.bottom = std::max(rcZone.bottom, rcZone.top + DOCK_ZONE); rcZone.top -= DOCK_ZONE / 2; break;
        case CBRS_ALIGN_BOTTOM: rcZone.top = std::min(rcZone.top, rcZone.bottom - DOCK_ZONE); rcZone.bottom += DOCK_ZONE / 2; break;
        case CBRS_ALIGN_LEFT: rcZone.right = std::max(rcZone.right, rcZone.left + DOCK_ZONE); rcZone.left -= DOCK_ZONE / 2; break;
        default: rcZone.left = std::min(rcZone.left, rcZone.right - DOCK_ZONE); rcZone.right += DOCK_ZONE / 2; break;
        }
        // Each side is tested with the shape the bar would have there, so the two shapes can hit
        // different sides at once.
        const CRect& rcDrag = pDock->IsHorz() ? m_rectDragHorz : m_rectDragVert;
        CRect rcHit;
        if (!rcHit.IntersectRect(rcZone, rcDrag)) continue;
        // Over its own side the bar stays there.
        long long nArea = pDock == m_pBar->m_pDockBar ? LLONG_MAX : (long long)rcHit.Width() * rcHit.Height();
        // The larger overlap wins: 200 by 20 at the top (4000) beats 24 by 100 on the left (2400).
        // The bar's present side counts as LLONG_MAX, so any overlap keeps it there.
        if (nArea > nBest) {
            nBest = nArea;
            pBest = pDock;
        }
    }
    return pBest;
}

void CDockContext::Move(CPoint pt, BOOL bNoDock)
{
    if (!m_bTracking) return;
    // The rectangles move by the step since the last point, so all three keep their place relative
    // to the mouse.
    CPoint d = pt - m_ptLast;
    m_ptLast = pt;
    m_rectDragHorz.OffsetRect(d);
    m_rectDragVert.OffsetRect(d);
    m_rectFrameDrag.OffsetRect(d);
    // Two pixels either way is still a click, three is a drag. The flag is not cleared when the
    // mouse comes back to its start.
    if (std::abs(pt.x - m_ptStart.x) > 2 || std::abs(pt.y - m_ptStart.y) > 2) m_bMoved = TRUE;

    m_pTarget = bNoDock ? nullptr : FindDockBar();
    CRect rcNew = m_pTarget ? (m_pTarget->IsHorz() ? m_rectDragHorz : m_rectDragVert) : m_rectFrameDrag;
    BOOL bThick = m_pTarget == nullptr;
    // Drawing the same rectangle again would erase it, so an unchanged one is left alone.
    if (m_bDrawn && rcNew == m_rectLast && bThick == m_bThickLast) return;
    // Must use the old rectangle and thickness, so it comes before both are overwritten.
    if (m_bDrawn) DrawDragRect(m_rectLast, m_bThickLast);   // erases
    m_rectLast = rcNew;
    m_bThickLast = bThick;
    DrawDragRect(m_rectLast, m_bThickLast);
    m_bDrawn = TRUE;
}

void CDockContext::DrawDragRect(const CRect& rcScreen, BOOL bThick)
{
    if (!m_bLocked || !m_pDockSite || !m_pDockSite->m_hWnd) return;
    CDC* pDC = m_pDockSite->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!pDC) return;
    CRect rcSite;
    m_pDockSite->GetWindowRect(&rcSite);
    CRect rc = rcScreen;
    // The device context covers the whole window with its origin at the window's corner, so screen
    // coordinates are shifted by that corner.
    rc.OffsetRect(-rcSite.left, -rcSite.top);
    int n = bThick ? 3 : 1;
    CBrush* pOld = pDC->SelectObject(CBrush::GetHalftoneBrush());
    // A hollow frame: exclusive or, so drawing it again erases it.
    pDC->PatBlt(rc.left, rc.top, rc.Width(), n, PATINVERT);
    pDC->PatBlt(rc.left, rc.bottom - n, rc.Width(), n, PATINVERT);
    // The side strips leave out the corners, which would otherwise be inverted twice and vanish:
    // with a height of 30 and n of 3 they are 24 tall.
    pDC->PatBlt(rc.left, rc.top + n, n, rc.Height() - 2 * n, PATINVERT);
    pDC->PatBlt(rc.right - n, rc.top + n, n, rc.Height() - 2 * n, PATINVERT);
    pDC->SelectObject(pOld);
    m_pDockSite->ReleaseDC(pDC);
}

void CDockContext::EndTracking()
{
    // Cleared first, so a CancelDrag or Move set off by the steps below finds no drag running and
    // does not come back in here.
    m_bTracking = FALSE;
    if (m_pFilter && qApp) qApp->removeEventFilter(m_pFilter.get());
    // Must come before the unlock, because DrawDragRect draws only while m_bLocked is set;
    // otherwise the last rectangle would stay on the screen.
    if (m_bDrawn) DrawDragRect(m_rectLast, m_bThickLast);
    m_bDrawn = FALSE;
    if (m_bLocked && m_pDockSite && m_pDockSite->m_hWnd) m_pDockSite->UnlockWindowUpdate();
    m_bLocked = FALSE;
    if (CWnd::GetCapture() == m_pBar) CWnd::ReleaseCapture();
}

void CDockContext::CancelDrag()
{
    if (m_bTracking) EndTracking();
    m_pTarget = nullptr;
}

void CDockContext::EndDrag()
{
    if (!m_bTracking) return;
    // The result is copied out before EndTracking, since a cancel during the capture change would
    // clear m_pTarget.
    CDockBar* pTarget = m_pTarget;
    CRect rc = m_rectLast;
    BOOL bMoved = m_bMoved;
    EndTracking();
    m_pTarget = nullptr;
    if (!bMoved || !m_pBar->m_hWnd || !m_pDockSite || !m_pDockSite->m_hWnd) return;   // a click moves nothing
    if (pTarget) {
        // Side and place are remembered so that ToggleDocking can bring the bar back here.
        m_uMRUDockID = (UINT)pTarget->GetDlgCtrlID();
        m_rectMRUDockPos = rc;
        m_pDockSite->DockControlBar(m_pBar, pTarget, &rc);
    } else {
        // Saved before the bar leaves its side. A bar that was already floating keeps the docked
        // place recorded earlier.
        if (m_pBar->m_pDockBar && !m_pBar->IsFloating()) {
            m_uMRUDockID = (UINT)m_pBar->m_pDockBar->GetDlgCtrlID();
            m_pBar->GetWindowRect(&m_rectMRUDockPos);
        }
        m_bMRUFloatPos = TRUE;
        m_ptMRUFloatPos = rc.TopLeft();
        m_pDockSite->FloatControlBar(m_pBar, rc.TopLeft(), CBRS_ALIGN_TOP | (m_pBar->m_dwDockStyle & CBRS_FLOAT_MULTI));
    }
    m_pDockSite->RecalcLayout();
}

void CDockContext::ToggleDocking()
{
    if (m_bTracking) return;
    m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite || !m_pDockSite->m_hWnd || !m_pBar->m_hWnd) return;
    if (m_pBar->IsFloating()) {
        CRect rcFrame;
        // The frame's corner is read before docking, while the bar is still in that frame; it is
        // where the next toggle will float it.
        m_pBar->GetDockingFrame()->GetWindowRect(&rcFrame);
        m_bMRUFloatPos = TRUE;
        m_ptMRUFloatPos = rcFrame.TopLeft();
        CDockBar* pDock = m_uMRUDockID ? DYNAMIC_DOWNCAST(CDockBar, m_pDockSite->GetControlBar(m_uMRUDockID)) : nullptr;
        // The remembered side is dropped if the bar's allowed sides do not include it, and its
        // rectangle is then not used either.
        if (pDock && !(m_pBar->m_dwDockStyle & pDock->GetBarStyle() & CBRS_ALIGN_ANY)) pDock = nullptr;
        const CRect* pRect = pDock && !m_rectMRUDockPos.IsRectEmpty() ? &m_rectMRUDockPos : nullptr;
        m_pDockSite->DockControlBar(m_pBar, pDock, pRect);
    } else if (m_pBar->m_pDockBar) {
        m_uMRUDockID = (UINT)m_pBar->m_pDockBar->GetDlgCtrlID();
        m_pBar->GetWindowRect(&m_rectMRUDockPos);
        // A bar that has not floated before comes off at the corner where it is docked.
        CPoint pt = m_bMRUFloatPos ? m_ptMRUFloatPos : m_rectMRUDockPos.TopLeft();
        m_pDockSite->FloatControlBar(m_pBar, pt, CBRS_ALIGN_TOP | (m_pBar->m_dwDockStyle & CBRS_FLOAT_MULTI));
    } else {
        return;
    }
    m_pDockSite->RecalcLayout();
}
