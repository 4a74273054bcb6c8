// SPDX-License-Identifier: Apache-2.0
// Drawing surfaces of a window: CWindowDC (the whole window, origin at its
// top-left corner), CClientDC (the client area) and CPaintDC (the client
// area inside OnPaint, clipped to what needs painting). They draw into the
// window's backing image, which the window shows.
#pragma once
#include <QImage>

#include "framework/Geometry.h"
#include "framework/SurfaceDC.h"

class CWnd;

// Holds the image that the surface draws on: a view into part of a window's
// backing image, so the surface's origin and bounds are that part's.
class CImageViewHolder {
protected:
    CImageViewHolder(QImage* pTarget, const CRect& rcArea);
    QImage m_imgView;
};

class CWndSurfaceDC : protected CImageViewHolder, public CSurfaceDC {
public:
    ~CWndSurfaceDC() override;

protected:
    // bClient: the area is the client area (for the repaint of the right widget).
    CWndSurfaceDC(CWnd* pWnd, QImage* pTarget, const CRect& rcArea, int nShow);
    CWnd* m_pOwner;
    int m_nShow;   // which widgets show the result: 1 window, 2 client, 4 lock overlay
};

class CWindowDC : public CWndSurfaceDC {
public:
    explicit CWindowDC(CWnd* pWnd);
};

// The start of every non-client paint: the client area excluded from pDC's
// clipping. Returns the window rectangle at the origin, (0, 0, width, height).
CRect BeginNonClientPaint(CWnd* pWnd, CDC* pDC);
// The start of a bar-like non-client paint: BeginNonClientPaint, then the
// whole window filled with the button face.
CRect FillNonClientFace(CWnd* pWnd, CDC* pDC);

class CClientDC : public CWndSurfaceDC {
public:
    explicit CClientDC(CWnd* pWnd);
};

struct PAINTSTRUCT {
    CRect rcPaint;   // client coordinates
    BOOL fErase = FALSE;
};

class CPaintDC : public CWndSurfaceDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;
};

// The frozen picture of a window locked by LockWindowUpdate, children included.
class CLockedWindowDC : public CWndSurfaceDC {
public:
    explicit CLockedWindowDC(CWnd* pWnd);
};
