// Stand-in surface and CDC basics until the drawing layer is merged.
#include "TempImageDC.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <vector>

namespace {
QColor Qc(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }
QRect Qr(const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); }
}  // namespace

// The pen and brush every CDC starts with. SelectObject puts them back when given null, so drawing
// code can use m_pPen and m_pBrush without a null check.
CPen g_penDefault;
CBrush g_brushDefault;

CDC::CDC() : m_pPen(&g_penDefault), m_pBrush(&g_brushDefault), m_pFont(nullptr) {}
CDC::~CDC() = default;
CPen* CDC::SelectObject(CPen* pPen) { CPen* p = m_pPen; m_pPen = pPen ? pPen : &g_penDefault; return p; }
CBrush* CDC::SelectObject(CBrush* pBrush) { CBrush* p = m_pBrush; m_pBrush = pBrush ? pBrush : &g_brushDefault; return p; }
CFont* CDC::SelectObject(CFont* pFont) { CFont* p = m_pFont; m_pFont = pFont; return p; }
COLORREF CDC::SetTextColor(COLORREF cr) { COLORREF o = m_crText; m_crText = cr; return o; }
COLORREF CDC::SetBkColor(COLORREF cr) { COLORREF o = m_crBk; m_crBk = cr; return o; }
int CDC::SetBkMode(int n) { int o = m_nBkMode; m_nBkMode = n; return o; }

CBrush* CBrush::GetNullBrush() { static CBrush b; b.m_kind = Null; return &b; }
CBrush* CBrush::GetHalftoneBrush() { static CBrush b; b.m_kind = Halftone; return &b; }

COLORREF GetSysColor(int nIndex)
{
    switch (nIndex) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: case COLOR_WINDOWTEXT: case COLOR_BTNTEXT: case COLOR_3DDKSHADOW: return RGB(0, 0, 0);
    case COLOR_BTNSHADOW: case COLOR_GRAYTEXT: case COLOR_APPWORKSPACE: return RGB(128, 128, 128);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    default: return RGB(192, 192, 192);
    }
}

CBrush* GetSysColorBrush(int nIndex)
{
    // One slot per index, refilled at each call, so a returned pointer stays valid and callers
    // must not delete it. An index outside 0 to 31 gives null, which FillRect treats as nothing to
    // paint.
    static CBrush brushes[32];
    if (nIndex < 0 || nIndex >= 32) return nullptr;
    brushes[nIndex] = CBrush(GetSysColor(nIndex));
    return &brushes[nIndex];
}

CTempImageDC::CTempImageDC(QImage* pImage) : m_pImage(pImage)
{
    // The clip starts as the whole image and is afterwards only narrowed. The pixel loops rely on
    // this: a point inside the clip is also inside the image.
    m_rgnClip = QRegion(pImage->rect());
    SetSurfaceRect(CRect(0, 0, pImage->width(), pImage->height()));
}

// Rectangles, edges and solid fills all end here, so this is where the clip is applied for them.
void CTempImageDC::Fill(const QRect& rc, const QColor& cr)
{
    if (m_pImage->isNull()) return;
    QPainter p(m_pImage);
    p.setClipRegion(m_rgnClip);
    p.fillRect(rc, cr);
}

// Spreads from the start point in four directions, painting with the selected brush's colour until
// it meets crBorder or the edge of the clip. Alpha is forced to opaque on both sides of each
// comparison, so only the colour counts.
BOOL CTempImageDC::FloodFill(int x, int y, COLORREF crBorder)
{
    if (!m_rgnClip.contains(QPoint(x, y)) || m_pImage->isNull()) return FALSE;
    QRgb border = Qc(crBorder).rgb() | 0xFF000000u;
    QRgb fill = Qc(m_pBrush->m_crColor).rgb() | 0xFF000000u;
    auto px = [&](int px_, int py_) { return m_pImage->pixel(px_, py_) | 0xFF000000u; };
    if (px(x, y) == border || px(x, y) == fill) return TRUE;
    std::vector<QPoint> stack{QPoint(x, y)};
    // An explicit stack instead of recursion, so that a large area cannot exhaust the call stack.
    while (!stack.empty()) {
        QPoint pt = stack.back();
        stack.pop_back();
        if (!m_rgnClip.contains(pt)) continue;
        QRgb c = px(pt.x(), pt.y());
        // A point can be pushed by several neighbours. Once painted it equals fill and is dropped
        // here, which is also what ends the loop.
        if (c == border || c == fill) continue;
        m_pImage->setPixel(pt, fill);
        stack.push_back(pt + QPoint(1, 0));
        stack.push_back(pt + QPoint(-1, 0));
        stack.push_back(pt + QPoint(0, 1));
        stack.push_back(pt + QPoint(0, -1));
    }
    return TRUE;
}

int CTempImageDC::DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat)
{
    QString str = nCount < 0 ? QString::fromUtf8(pszText) : QString::fromUtf8(pszText, nCount);
    if (!(nFormat & DT_NOPREFIX)) str.remove(QLatin1Char('&'));
    QFont font = QApplication::font();
    QFontMetrics fm(font);
    QRect rcText = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, str);
    // Measuring moves only the right and bottom edges and draws nothing: with left at 10 and a
    // text 50 wide, right becomes 60.
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + rcText.width();
        pRect->bottom = pRect->top + rcText.height();
        return rcText.height();
    }
    if (m_pImage->isNull()) return rcText.height();
    QPainter p(m_pImage);
    p.setClipRegion(m_rgnClip);
    p.setFont(font);
    QRect rc = Qr(*pRect);
    // The opaque background covers the extent of the text, cut to the rectangle, and not the whole
    // rectangle.
    if (m_nBkMode == OPAQUE) p.fillRect(QRect(rc.topLeft(), rcText.size()).intersected(rc), Qc(m_crBk));
    p.setPen(Qc(m_crText));
    p.drawText(rc, Qt::AlignLeft | Qt::AlignTop, str);
    return rcText.height();
}

BOOL CTempImageDC::Rectangle(int l, int t, int r, int b)
{
    if (m_pImage->isNull() || r <= l || b <= t) return TRUE;
    // The interior goes first so that the outline lies on top of it.
    if (m_pBrush->m_kind != CBrush::Null) Fill(QRect(l, t, r - l, b - t), Qc(m_pBrush->m_crColor));
    if (m_pPen->m_nStyle != PS_NULL) {
        QColor cr = Qc(m_pPen->m_crColor);
        Fill(QRect(l, t, r - l, 1), cr);
        // Right and bottom are exclusive: with t = 0 and b = 10 the lower line is row 9.
        Fill(QRect(l, b - 1, r - l, 1), cr);
        Fill(QRect(l, t, 1, b - t), cr);
        Fill(QRect(r - 1, t, 1, b - t), cr);
    }
    return TRUE;
}

void CTempImageDC::Draw3dRect(const CRect* p, COLORREF crTopLeft, COLORREF crBottomRight)
{
    int w = p->Width(), h = p->Height();
    // The top and left lines stop one pixel short, which leaves the top-right and bottom-left
    // corners to the second colour. At width 10 the top line covers columns 0 to 8 and the right
    // line takes column 9.
    Fill(QRect(p->left, p->top, w - 1, 1), Qc(crTopLeft));
    Fill(QRect(p->left, p->top, 1, h - 1), Qc(crTopLeft));
    Fill(QRect(p->right - 1, p->top, 1, h), Qc(crBottomRight));
    Fill(QRect(p->left, p->bottom - 1, w, 1), Qc(crBottomRight));
}

BOOL CTempImageDC::DrawEdge(CRect* p, UINT nEdge, UINT nFlags)
{
    // Works on a copy; the caller's rectangle changes only with BF_ADJUST. EDGE_RAISED draws two
    // rings, so (0, 0, 20, 20) then becomes (2, 2, 18, 18).
    CRect rc = *p;
    bool bRaised = (nEdge & BDR_RAISEDOUTER) != 0;
    Draw3dRect(&rc, GetSysColor(bRaised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW),
               GetSysColor(bRaised ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT));
    rc.DeflateRect(1, 1);
    if (nEdge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        bool bInRaised = (nEdge & BDR_RAISEDINNER) != 0;
        Draw3dRect(&rc, GetSysColor(bInRaised ? COLOR_3DLIGHT : COLOR_3DDKSHADOW),
                   GetSysColor(bInRaised ? COLOR_BTNSHADOW : COLOR_3DLIGHT));
        rc.DeflateRect(1, 1);
    }
    if (nFlags & BF_ADJUST) *p = rc;
    return TRUE;
}

BOOL CTempImageDC::DrawFrameControl(CRect* p, UINT, UINT nState)
{
    FillSolidRect(p, GetSysColor(COLOR_BTNFACE));
    CRect rc = *p;
    DrawEdge(&rc, (nState & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    return TRUE;
}

void CTempImageDC::FillRect(const CRect* p, CBrush* pBrush)
{
    if (pBrush && pBrush->m_kind != CBrush::Null) Fill(Qr(*p), Qc(pBrush->m_crColor));
}

BOOL CTempImageDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    if (m_pImage->isNull()) return FALSE;
    // Cutting to the image first keeps pixel() and setPixel() within bounds. QRect's bottom and
    // right are inclusive, hence the <= in the loops; an empty result runs neither.
    QRect rc = QRect(x, y, nWidth, nHeight).intersected(m_pImage->rect());
    for (int yy = rc.top(); yy <= rc.bottom(); ++yy)
        for (int xx = rc.left(); xx <= rc.right(); ++xx) {
            if (!m_rgnClip.contains(QPoint(xx, yy))) continue;
            // The halftone is a checkerboard tied to surface coordinates, not to the rectangle, so
            // neighbouring blits line up. Drawing the same area twice with PATINVERT therefore
            // restores it: 0xC0C0C0 becomes 0x3F3F3F under a white pattern pixel, then 0xC0C0C0
            // again.
            QRgb pat = m_pBrush->m_kind == CBrush::Halftone ? (((xx + yy) & 1) ? 0xFFFFFF : 0)
                                                              : (Qc(m_pBrush->m_crColor).rgb() & 0xFFFFFF);
            QRgb c = m_pImage->pixel(xx, yy);
            if (dwRop == PATINVERT) c ^= pat;
            else if (dwRop == PATCOPY) c = pat;
            else if (dwRop == DSTINVERT) c ^= 0xFFFFFF;
            else if (dwRop == BLACKNESS) c = 0;
            else if (dwRop == WHITENESS) c = 0xFFFFFF;
            // The operations work on 24 bits of colour; the pixel is made opaque again here.
            m_pImage->setPixel(xx, yy, c | 0xFF000000u);
        }
    return TRUE;
}

int CTempImageDC::ExcludeClipRect(const CRect* p)
{
    m_rgnClip -= QRegion(Qr(*p));
    // Returns 1 when nothing is left to draw in and 2 otherwise, whatever the shape of the region.
    return m_rgnClip.isEmpty() ? 1 : 2;
}

int CTempImageDC::IntersectClipRect(const CRect* p)
{
    m_rgnClip &= QRegion(Qr(*p));
    return m_rgnClip.isEmpty() ? 1 : 2;
}
