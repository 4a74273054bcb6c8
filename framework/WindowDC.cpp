// SPDX-License-Identifier: Apache-2.0
#include "framework/WindowDC.h"

#include <QWidget>

#include "framework/WndInternal.h"

namespace {
// A 1x1 scratch target for surfaces of no area: they draw nowhere visible.
QImage& Scratch()
{
    static QImage img(1, 1, QImage::Format_RGB32);
    return img;
}
}  // namespace

// Clips the area to the target and wraps those pixels without copying them, so drawing changes the
// target itself. The target's buffer therefore has to outlive this view.
CImageViewHolder::CImageViewHolder(QImage* pTarget, const CRect& rcArea)
{
    CRect rc;
    if (pTarget && !pTarget->isNull())
        rc.IntersectRect(rcArea, CRect(0, 0, pTarget->width(), pTarget->height()));
    if (rc.IsRectEmpty()) {
        m_imgView = QImage(Scratch().bits(), 1, 1, Scratch().bytesPerLine(), QImage::Format_RGB32);
        return;
    }
    // Assumes 4 bytes a pixel. In an image 800 pixels wide with rows of 3200 bytes, an area at
    // left 4, top 20 starts at byte 20 * 3200 + 4 * 4 = 64016.
    uchar* pBits = pTarget->bits() + rc.top * pTarget->bytesPerLine() + rc.left * 4;
    m_imgView = QImage(pBits, rc.Width(), rc.Height(), pTarget->bytesPerLine(), QImage::Format_RGB32);
}

// CImageViewHolder is the first base so that m_imgView is constructed before CSurfaceDC is handed
// its address.
CWndSurfaceDC::CWndSurfaceDC(CWnd* pWnd, QImage* pTarget, const CRect& rcArea, int nShow)
    : CImageViewHolder(pTarget, rcArea), CSurfaceDC(&m_imgView), m_pOwner(pWnd), m_nShow(nShow)
{
    SetWindow(pWnd);
}

CWndSurfaceDC::~CWndSurfaceDC()
{
    CWndImpl* p = m_pOwner && m_pOwner->m_hWnd ? m_pOwner->Impl() : nullptr;
    if (!p) return;
    // Show what was drawn: the next paint of the widget copies the backing image.
    if ((m_nShow & 1) && p->pOuter) p->pOuter->update();
    // Drawing on the whole window may touch the client area too, hence the mask 3. A control's
    // pClient is the Qt control, which paints itself.
    if ((m_nShow & 3) && p->pClient && !p->bControl) p->pClient->update();
    if ((m_nShow & 4) && p->pLockOverlay) p->pLockOverlay->update();
}

namespace {
QImage* Backing(CWnd* pWnd)
{
    pWnd->GetBackingImage();
    return const_cast<QImage*>(&pWnd->GetBackingImage());
}
CRect WholeWindow(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return CRect(0, 0, rc.Width(), rc.Height());
}
}  // namespace

CWindowDC::CWindowDC(CWnd* pWnd) : CWndSurfaceDC(pWnd, Backing(pWnd), WholeWindow(pWnd), 1) {}

CClientDC::CClientDC(CWnd* pWnd)
    : CWndSurfaceDC(pWnd, Backing(pWnd), pWnd->GetClientRectInWindow(), 2)
{
}

CPaintDC::CPaintDC(CWnd* pWnd)
    : CWndSurfaceDC(pWnd, Backing(pWnd), pWnd->GetClientRectInWindow(), 2)
{
    CWndImpl* p = pWnd->Impl();
    QRect rc = p->rgnUpdate.boundingRect();
    if (p->rgnUpdate.isEmpty()) {
        m_ps.rcPaint.SetRectEmpty();
    } else {
        m_ps.rcPaint = CRect(rc.x(), rc.y(), rc.x() + rc.width(), rc.y() + rc.height());
    }
    // Emptied before the erase handler runs, so an area invalidated by that handler stays pending
    // for the next paint.
    p->rgnUpdate = QRegion();
    m_ps.fErase = p->bErase;
    IntersectClipRect(&m_ps.rcPaint);
    if (p->bErase) {
        p->bErase = false;
        // fErase ends up TRUE when the handler reports that it did not erase.
        m_ps.fErase = !pWnd->OnEraseBkgnd(this);
    }
}

// Runs before the base destructor, which then finds no widget to update; otherwise each paint
// would schedule another.
CPaintDC::~CPaintDC()
{
    // Inside the client widget's paint the copy follows at once.
    if (m_pOwner && m_pOwner->m_hWnd && m_pOwner->Impl()->bInPaint) m_nShow = 0;
}

CLockedWindowDC::CLockedWindowDC(CWnd* pWnd)
    : CWndSurfaceDC(pWnd, &pWnd->Impl()->imgLock, WholeWindow(pWnd), 4)
{
}

CRect BeginNonClientPaint(CWnd* pWnd, CDC* pDC)
{
    CRect rcClient = pWnd->GetClientRectInWindow();
    pDC->ExcludeClipRect(&rcClient);
    CRect rc;
    pWnd->GetWindowRect(&rc);
    rc.OffsetRect(-rc.left, -rc.top);
    return rc;
}

CRect FillNonClientFace(CWnd* pWnd, CDC* pDC)
{
    CRect rc = BeginNonClientPaint(pWnd, pDC);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
    return rc;
}
