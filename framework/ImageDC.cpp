// SPDX-License-Identifier: Apache-2.0
#include "framework/ImageDC.h"

#include <algorithm>

#include <QPainter>

#include "framework/Font.h"
#include "framework/QtConvert.h"
#include "framework/TextLayout.h"

namespace {

// Paints rectangles and text into a 32-bit QImage and keeps the clip region. Callers pass logical
// coordinates, which ToDevice shifts by the viewport origin, while the clip is held in image
// pixels. The clip starts as the image's rectangle and is then only cut down or reset to it, and
// FillWith depends on this when it indexes pixel rows directly. Pixels, shapes, text backgrounds
// and underlines all end in FillWith; only the glyphs go through QPainter.
bool IsDirect32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

CImageDC::CImageDC(QImage* pImage) : m_pImage(pImage)
{
    // FillWith treats rows as QRgb values, so the format must be 32-bit. The converted image is
    // assigned to the caller's own QImage, whose format changes with it.
    if (!IsDirect32(m_pImage->format()))
        *m_pImage = m_pImage->convertToFormat(QImage::Format_RGB32);
    m_rgnClip = QRegion(m_pImage->rect());
    SetSurfaceRect(FromQRect(m_pImage->rect()));
}

// Negative sizes become 0, which leaves an empty clip, so later painting does nothing. m_pImage
// takes its pointer from m_pOwnedImage and relies on that member being declared first.
CImageDC::CImageDC(int cx, int cy, COLORREF crFill)
    : m_pOwnedImage(std::make_unique<QImage>(cx > 0 ? cx : 0, cy > 0 ? cy : 0, QImage::Format_RGB32)),
      m_pImage(m_pOwnedImage.get())
{
    m_pImage->fill(ToQRgb(crFill));
    m_rgnClip = QRegion(m_pImage->rect());
    SetSurfaceRect(FromQRect(m_pImage->rect()));
}

CImageDC::~CImageDC() = default;

QRect CImageDC::ToDevice(const CRect& rc) const
{
    // Built from width and height because QRect's right is inclusive: edges 2 and 5 give width 3,
    // pixels 2 to 4.
    return QRect(rc.left + m_ptViewportOrg.x, rc.top + m_ptViewportOrg.y, rc.Width(), rc.Height());
}

int CImageDC::RegionKind() const
{
    if (m_rgnClip.isEmpty())
        return NULLREGION;
    return m_rgnClip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

COLORREF CImageDC::GetPixel(int x, int y) const
{
    // Tests the image and not the clip, so a pixel that is clipped away can still be read.
    QPoint pt(x + m_ptViewportOrg.x, y + m_ptViewportOrg.y);
    if (!m_pImage->rect().contains(pt))
        return CLR_INVALID;
    return FromQRgb(m_pImage->pixel(pt));
}

COLORREF CImageDC::SetPixel(int x, int y, COLORREF cr)
{
    if (!m_rgnClip.contains(QPoint(x + m_ptViewportOrg.x, y + m_ptViewportOrg.y)))
        return CLR_INVALID;
    FillColor(CRect(x, y, x + 1, y + 1), cr);
    return cr & 0x00FFFFFF;
}

void CImageDC::FillWith(const CRect& rc, const CBrush& brush, Op op, const QRegion& rgn)
{
    if (brush.m_kind == CBrush::Null || rc.IsRectEmpty())
        return;
    const QRect rcDev = ToDevice(rc);
    // Opaque alpha for the ARGB formats; the colour bits alone are combined.
    const QRgb rgbOne = ToQRgb(brush.m_kind == CBrush::Solid ? brush.m_crColor : m_crText);
    const QRgb rgbOther = brush.m_kind == CBrush::Solid ? rgbOne : ToQRgb(m_crBk);
    for (const QRect& rcClip : rgn) {
        QRect r = rcClip & rcDev;
        if (r.isEmpty())
            continue;
        // top() + height() is the exclusive end, since bottom() would name the last row itself.
        for (int y = r.top(); y < r.top() + r.height(); ++y) {
            QRgb* pRow = reinterpret_cast<QRgb*>(m_pImage->scanLine(y));
            // Only a copy can take this shortcut, as Xor has to read each pixel first.
            if (op == Op::Copy && rgbOne == rgbOther) {
                // One colour: the row is a span.
                std::fill_n(pRow + r.left(), r.width(), rgbOne);
                continue;
            }
            for (int x = r.left(); x < r.left() + r.width(); ++x) {
                // x and y are image pixels, so neighbouring fills join without a seam: (2, 3) sums
                // to 5, which is odd, and takes the other colour.
                QRgb rgb = ((x + y) & 1) ? rgbOther : rgbOne;
                // Alpha is forced opaque and only colour bits are combined, so a second Xor
                // restores the colour: 0x102030 with white gives 0xEFDFCF, then 0x102030 again.
                pRow[x] = op == Op::Copy ? rgb : (((pRow[x] ^ rgb) & 0x00FFFFFF) | 0xFF000000);
            }
        }
    }
}

BOOL CImageDC::Rectangle(int l, int t, int r, int b)
{
    RECTANGLE_PARTS parts = RectangleParts(l, t, r, b, *m_pPen);
    const CRect& rc = parts.rcNormal;
    FillWith(parts.rcFill, *m_pBrush);
    const int nFirst = parts.nFirstRing, nWidth = parts.nRings;
    COLORREF cr = m_pPen->m_crColor;
    // Ring k lies k pixels inside rcNormal. A wide pen stops once nothing is left: in a 10 by 6
    // rectangle ring 2 is 6 by 2, and ring 3 has height 0.
    for (int k = nFirst; k < nFirst + nWidth; ++k) {
        CRect ring(rc.left + k, rc.top + k, rc.right - k, rc.bottom - k);
        if (ring.IsRectEmpty())
            break;
        FillColor(CRect(ring.left, ring.top, ring.right, ring.top + 1), cr);
        FillColor(CRect(ring.left, ring.bottom - 1, ring.right, ring.bottom), cr);
        // The sides leave out the rows already painted above. In a ring one pixel high they come
        // out inverted, and FillWith skips them.
        FillColor(CRect(ring.left, ring.top + 1, ring.left + 1, ring.bottom - 1), cr);
        FillColor(CRect(ring.right - 1, ring.top + 1, ring.right, ring.bottom - 1), cr);
    }
    return TRUE;
}

void CImageDC::FillRect(const CRect* p, CBrush* pBrush)
{
    if (p && pBrush)
        FillWith(*p, *pBrush);
}

BOOL CImageDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    // A negative extent reaches back from the start: x 10 with width -4 covers pixels 6 to 9.
    if (nWidth < 0) { x += nWidth; nWidth = -nWidth; }
    if (nHeight < 0) { y += nHeight; nHeight = -nHeight; }
    CRect rc(x, y, x + nWidth, y + nHeight);
    switch (dwRop) {
    case PATCOPY: FillWith(rc, *m_pBrush); return TRUE;
    case PATINVERT: FillWith(rc, *m_pBrush, Op::Xor); return TRUE;
    case DSTINVERT: InvertRect(rc); return TRUE;
    case BLACKNESS: FillColor(rc, RGB(0, 0, 0)); return TRUE;
    case WHITENESS: FillColor(rc, RGB(255, 255, 255)); return TRUE;
    default: return FALSE;
    }
}

int CImageDC::ExcludeClipRect(const CRect* p)
{
    if (p)
        m_rgnClip -= QRegion(ToDevice(*p));
    return RegionKind();
}

int CImageDC::IntersectClipRect(const CRect* p)
{
    if (p)
        m_rgnClip &= QRegion(ToDevice(*p));
    return RegionKind();
}

int CImageDC::SelectClipRect(const CRect* p)
{
    // Starts again from the whole image, so this can widen the clip, which IntersectClipRect
    // cannot.
    m_rgnClip = QRegion(m_pImage->rect());
    if (p)
        m_rgnClip &= QRegion(ToDevice(*p));
    return RegionKind();
}

int CImageDC::GetClipBox(CRect* p) const
{
    if (p) {
        *p = FromQRect(m_rgnClip.boundingRect());
        // An empty box stays at zero instead of being shifted by the origin.
        if (p->IsRectEmpty())
            p->SetRectEmpty();
        else
            p->OffsetRect(-m_ptViewportOrg.x, -m_ptViewportOrg.y);
    }
    return RegionKind();
}

int CImageDC::DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat)
{
    if (!pRect)
        return 0;
    CTextLayout layout(m_pFont->GetQFont(), ToQString(pszText, nCount), nFormat);
    CSize size = layout.GetExtent();
    // Measuring moves only right and bottom, and paints nothing.
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + size.cx;
        pRect->bottom = pRect->top + size.cy;
        return size.cy;
    }
    // Works on a copy, so the clip itself is unchanged. DT_NOCLIP lifts the limit of pRect, not
    // that of the clip region.
    QRegion rgn = m_rgnClip;
    if (!(nFormat & DT_NOCLIP))
        rgn &= QRegion(ToDevice(*pRect));
    if (!rgn.isEmpty())
        DrawTextLines(layout, *pRect, rgn);
    return size.cy;
}

void CImageDC::DrawTextLines(const CTextLayout& layout, const CRect& rc, const QRegion& rgn)
{
    const auto& vecLines = layout.GetLines();
    const int nLineHeight = layout.GetLineHeight();
    const CBrush brushText(m_crText);
    // All backgrounds go down before any glyph, so one line's background cannot cover glyph parts
    // that reach out of the line above.
    if (m_nBkMode == OPAQUE) {
        const CBrush brushBk(m_crBk);
        for (size_t i = 0; i < vecLines.size(); ++i) {
            CPoint pt = layout.GetLinePos(i, rc);
            FillWith(CRect(pt, CSize(vecLines[i].m_nWidth, nLineHeight)), brushBk, Op::Copy, rgn);
        }
    }
    {
        // The enclosing block ends the painter before the underlines are written straight into the
        // image's rows.
        QPainter painter(m_pImage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setClipRegion(rgn);
        painter.setFont(layout.GetFont());
        painter.setPen(ToQColor(m_crText));
        for (size_t i = 0; i < vecLines.size(); ++i) {
            CPoint pt = layout.GetLinePos(i, rc);
            // drawText expects the baseline, hence the ascent: a line top of 10 with ascent 12
            // draws at 22.
            painter.drawText(QPoint(pt.x + m_ptViewportOrg.x, pt.y + m_ptViewportOrg.y + layout.GetAscent()),
                             vecLines[i].m_strText);
        }
    }
    for (size_t i = 0; i < vecLines.size(); ++i) {
        CPoint pt = layout.GetLinePos(i, rc);
        for (int nIndex : vecLines[i].m_vecUnderline)
            FillWith(layout.GetUnderlineRect(i, nIndex, pt), brushText, Op::Copy, rgn);
    }
}
