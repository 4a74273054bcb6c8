// SPDX-License-Identifier: Apache-2.0
#include "framework/PainterDC.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <vector>

#include "framework/Font.h"
#include "framework/QtConvert.h"
#include "framework/TextLayout.h"

// Draws on a QPainter and repeats each drawing on a shadow, a pixel image of the same page. Solid
// fills, outlines and text reach the painter as shapes; what has no such form is copied from the
// shadow, which therefore has to be drawn first. Shadow() carries the selected objects, colours
// and origin over at each call, while the clip region is kept in the shadow and handed to the
// painter before output. The painter is scaled so that cx by cy units fill its viewport: 2000
// device pixels for a cx of 1000 make each unit two pixels wide.
CPainterDC::CPainterDC(QPainter* pPainter, int cx, int cy) : m_pPainter(pPainter), m_shadow(cx, cy)
{
    SetSurfaceRect(CRect(0, 0, std::max(cx, 0), std::max(cy, 0)));
    SetPrinting(true);
    QRect rcViewport = m_pPainter->viewport();
    m_pPainter->setWorldTransform(QTransform::fromScale(cx > 0 ? rcViewport.width() / (double)cx : 1.0,
                                                        cy > 0 ? rcViewport.height() / (double)cy : 1.0));
    m_pPainter->setRenderHint(QPainter::Antialiasing, false);
}

CPainterDC::~CPainterDC() = default;

CImageDC& CPainterDC::Shadow() const
{
    m_shadow.SelectObject(m_pPen);
    m_shadow.SelectObject(m_pBrush);
    m_shadow.SelectObject(m_pFont);
    m_shadow.SetTextColor(m_crText);
    m_shadow.SetBkColor(m_crBk);
    m_shadow.SetBkMode(m_nBkMode);
    m_shadow.SetViewportOrg(m_ptViewportOrg);
    return m_shadow;
}

void CPainterDC::BeginVector()
{
    SetPainterClip(m_shadow.GetClipRegion());
}

void CPainterDC::SetPainterClip(const QRegion& rgn)
{
    // Set again only when it changes: each clip is a path in the file.
    if (m_bClipSet && rgn == m_rgnPainterClip) return;
    m_pPainter->setClipRegion(rgn);
    m_rgnPainterClip = rgn;
    // Without this flag a first clip that is empty would equal the default m_rgnPainterClip and
    // never reach the painter.
    m_bClipSet = true;
}

// Adds the viewport origin by hand, as the painter's transform holds only the scale. With the
// origin at (10, 20), a rectangle at (5, 5) lands at (15, 25).
QRectF CPainterDC::ToDevice(const CRect& rc) const
{
    return QRectF(rc.left + m_ptViewportOrg.x, rc.top + m_ptViewportOrg.y, rc.Width(), rc.Height());
}

void CPainterDC::FillVector(const CRect& rc, const CBrush& brush)
{
    if (brush.m_kind == CBrush::Null || rc.IsRectEmpty()) return;
    if (brush.m_kind != CBrush::Solid) {
        // Other brushes have no single colour to fill with, so their pixels come from the shadow.
        // Callers must have painted it before they get here.
        CopyShadow(rc);
        return;
    }
    BeginVector();
    m_pPainter->fillRect(ToDevice(rc), ToQColor(brush.m_crColor));
}

void CPainterDC::CopyShadow(const CRect& rc)
{
    // One rectangle serves as source and target, since a shadow pixel stands for one unit of the
    // page. The part outside the image is cut off.
    QRectF r = ToDevice(rc) & QRectF(m_shadow.GetImage().rect());
    if (r.isEmpty()) return;
    BeginVector();
    m_pPainter->drawImage(r, m_shadow.GetImage(), r);
}

BOOL CPainterDC::FloodFill(int x, int y, COLORREF crBorder)
{
    // A copy of the pixels, taken before the fill, because the comparison below needs both states.
    QImage imgBefore = m_shadow.GetImage().copy();
    if (!Shadow().FloodFill(x, y, crBorder)) return FALSE;
    // What the fill changed goes on the page as rectangles: the runs of each
    // row, a run continued downwards while the rows below repeat it.
    const QImage& imgAfter = m_shadow.GetImage();
    // r and b are exclusive: changed pixels 3 to 6 of row 2 give l 3, r 7, t 2, b 3.
    struct CRun {
        int l, r, t, b;
    };
    std::vector<CRun> vecDone, vecOpen, vecRow;
    for (int py = 0; py < imgAfter.height(); ++py) {
        const QRgb* pOld = reinterpret_cast<const QRgb*>(imgBefore.constScanLine(py));
        const QRgb* pNew = reinterpret_cast<const QRgb*>(imgAfter.constScanLine(py));
        vecRow.clear();
        for (int px = 0; px < imgAfter.width();) {
            if (pOld[px] == pNew[px]) { ++px; continue; }
            int l = px;
            while (px < imgAfter.width() && pOld[px] != pNew[px]) ++px;
            vecRow.push_back({l, px, py, py + 1});
        }
        std::vector<CRun> vecNext;
        size_t i = 0;
        for (CRun run : vecRow) {
            while (i < vecOpen.size() && vecOpen[i].l < run.l) vecDone.push_back(vecOpen[i++]);
            // Both lists run from left to right, so one index is enough to walk vecOpen. An open
            // run with the same l and r hands its top on: l 3, r 7 in rows 2, 3 and 4 ends as one
            // rectangle with t 2 and b 5. An open run that finds no match is finished and goes to
            // vecDone.
            if (i < vecOpen.size() && vecOpen[i].l == run.l && vecOpen[i].r == run.r) run.t = vecOpen[i++].t;
            vecNext.push_back(run);
        }
        while (i < vecOpen.size()) vecDone.push_back(vecOpen[i++]);
        vecOpen.swap(vecNext);
    }
    vecDone.insert(vecDone.end(), vecOpen.begin(), vecOpen.end());
    const CPoint org = m_ptViewportOrg;
    // Runs are in image pixels, and FillVector adds the origin, so it is taken off here first.
    for (const CRun& run : vecDone)
        FillVector(CRect(run.l - org.x, run.t - org.y, run.r - org.x, run.b - org.y), *m_pBrush);
    return TRUE;
}

int CPainterDC::DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat)
{
    if (!pRect) return 0;
    CTextLayout layout(m_pFont->GetQFont(), ToQString(pszText, nCount), nFormat);
    CSize size = layout.GetExtent();
    // Measuring changes only the right and bottom of the rectangle; neither the shadow nor the
    // page is drawn on.
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + size.cx;
        pRect->bottom = pRect->top + size.cy;
        return size.cy;
    }
    // The shadow needs the text too, or a later pixel copy over this place would cover it with an
    // image that lacks it.
    Shadow().DrawText(pszText, nCount, pRect, nFormat);
    DrawTextLines(layout, *pRect, nFormat);
    return size.cy;
}

void CPainterDC::DrawTextLines(const CTextLayout& layout, const CRect& rc, UINT nFormat)
{
    const auto& vecLines = layout.GetLines();
    // Clipped to its rectangle only where it runs out of it (most labels fit
    // theirs exactly, and need no clip path of their own).
    bool bFits = true;
    for (size_t i = 0; i < vecLines.size(); ++i) {
        CPoint pt = layout.GetLinePos(i, rc);
        bFits = bFits && pt.x >= rc.left && pt.y >= rc.top && pt.x + vecLines[i].m_nWidth <= rc.right &&
                pt.y + layout.GetLineHeight() <= rc.bottom;
    }
    QRegion rgn = m_shadow.GetClipRegion();
    if (!(nFormat & DT_NOCLIP) && !bFits) rgn &= QRegion(ToDevice(rc).toRect());
    if (rgn.isEmpty()) return;
    // Sets the narrowed region directly; BeginVector would put the shadow's full clip back.
    SetPainterClip(rgn);
    const QPointF ptOrg(m_ptViewportOrg.x, m_ptViewportOrg.y);
    // All backgrounds are filled before any text, so the box of one line cannot cover glyphs of
    // the line above.
    if (m_nBkMode == OPAQUE)
        for (size_t i = 0; i < vecLines.size(); ++i) {
            CPoint pt = layout.GetLinePos(i, rc);
            m_pPainter->fillRect(ToDevice(CRect(pt, CSize(vecLines[i].m_nWidth, layout.GetLineHeight()))),
                                 ToQColor(m_crBk));
        }
    // Each line is set to the width it was measured with, whatever the
    // device's own glyph widths, so that it stays inside its frame.
    m_pPainter->setFont(layout.GetFont());
    m_pPainter->setPen(ToQColor(m_crText));
    QFontMetricsF fm(layout.GetFont());
    for (size_t i = 0; i < vecLines.size(); ++i) {
        const CTextLine& line = vecLines[i];
        CPoint pt = layout.GetLinePos(i, rc);
        qreal dNatural = fm.horizontalAdvance(line.m_strText);
        m_pPainter->save();
        m_pPainter->translate(QPointF(pt.x, pt.y + layout.GetAscent()) + ptOrg);
        // A line measured at 90 whose natural width is 100 is scaled by 0.9. The translation comes
        // before it, so the start of the baseline stays in place and only the advance shrinks.
        if (dNatural > 0 && line.m_nWidth > 0) m_pPainter->scale(line.m_nWidth / dNatural, 1.0);
        m_pPainter->drawText(QPointF(0, 0), line.m_strText);
        m_pPainter->restore();
        for (int nIndex : line.m_vecUnderline)
            m_pPainter->fillRect(ToDevice(layout.GetUnderlineRect(i, nIndex, pt)), ToQColor(m_crText));
    }
}

BOOL CPainterDC::Rectangle(int l, int t, int r, int b)
{
    Shadow().Rectangle(l, t, r, b);
    RECTANGLE_PARTS parts = RectangleParts(l, t, r, b, *m_pPen);
    const CRect& rc = parts.rcNormal;
    FillVector(parts.rcFill, *m_pBrush);
    if (parts.nRings == 0) return TRUE;
    // The outline: nWidth rings from nFirst inwards, as the shadow has them,
    // stroked along their middle.
    const int nWidth = parts.nRings, nFirst = parts.nFirstRing;
    int nLast = nFirst + nWidth - 1;
    // The innermost ring must be at least 2 units across. With nFirst 0 and nWidth 3, nLast is 2,
    // and a rectangle 5 wide leaves 5 - 4 = 1, so it is copied.
    if (rc.Width() - 2 * nLast < 2 || rc.Height() - 2 * nLast < 2) {
        // Too small for a ring of its own: as the shadow drew it.
        CRect rcOuter = rc;
        rcOuter.InflateRect(-nFirst, -nFirst);
        CopyShadow(rcOuter);
        return TRUE;
    }
    // With nFirst 0 and nWidth 3 the middle lies at 1.5, and a stroke 3 wide around it covers 0 to
    // 3, which is the three rings.
    double dMiddle = nFirst + nWidth / 2.0;
    QRectF rcRing = ToDevice(rc).adjusted(dMiddle, dMiddle, -dMiddle, -dMiddle);
    QPen pen(ToQColor(m_pPen->m_crColor), nWidth);
    // The default bevel join of a QPen would cut the corners off.
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    BeginVector();
    m_pPainter->setPen(pen);
    m_pPainter->setBrush(Qt::NoBrush);
    m_pPainter->drawRect(rcRing);
    return TRUE;
}

void CPainterDC::FillRect(const CRect* p, CBrush* pBrush)
{
    if (!p || !pBrush) return;
    Shadow().FillRect(p, pBrush);
    FillVector(*p, *pBrush);
}

BOOL CPainterDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    if (!Shadow().PatBlt(x, y, nWidth, nHeight, dwRop)) return FALSE;
    CRect rc(x, y, x + nWidth, y + nHeight);
    // Sizes may be negative: x 10 with nWidth -5 gives left 10 and right 5, swapped here, since
    // FillVector skips an empty rectangle.
    rc.NormalizeRect();
    switch (dwRop) {
    case PATCOPY: FillVector(rc, *m_pBrush); break;
    case BLACKNESS: FillVector(rc, CBrush(RGB(0, 0, 0))); break;
    case WHITENESS: FillVector(rc, CBrush(RGB(255, 255, 255))); break;
    default: CopyShadow(rc); break;   // combined with what is there: as pixels
    }
    return TRUE;
}

void CPainterDC::Draw3dRect(const CRect* p, COLORREF crTopLeft, COLORREF crBottomRight)
{
    if (!p) return;
    Shadow().Draw3dRect(p, crTopLeft, crBottomRight);
    // The interior is copied along with the edges, since the shadow holds what was drawn there
    // before.
    CopyShadow(*p);
}

BOOL CPainterDC::DrawEdge(CRect* p, UINT nEdge, UINT nFlags)
{
    if (!p) return FALSE;
    // DrawEdge can shrink *p to the area inside the edge (BF_ADJUST), so the copy uses the
    // rectangle as it came in.
    CRect rc = *p;
    BOOL bResult = Shadow().DrawEdge(p, nEdge, nFlags);
    CopyShadow(rc);
    return bResult;
}

BOOL CPainterDC::DrawFrameControl(CRect* p, UINT nType, UINT nState)
{
    if (!p) return FALSE;
    BOOL bResult = Shadow().DrawFrameControl(p, nType, nState);
    CopyShadow(*p);
    return bResult;
}

// Changes the shadow's clip alone. The painter takes it over at the next output, through
// BeginVector or DrawTextLines, so a clip under which nothing is drawn adds no path to the file.
int CPainterDC::ExcludeClipRect(const CRect* p) { return Shadow().ExcludeClipRect(p); }

int CPainterDC::IntersectClipRect(const CRect* p) { return Shadow().IntersectClipRect(p); }

int CPainterDC::GetClipBox(CRect* p) const
{
    return Shadow().GetClipBox(p);
}
