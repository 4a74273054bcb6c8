// SPDX-License-Identifier: Apache-2.0
#include "framework/DC.h"

#include "framework/Font.h"
#include "framework/TextLayout.h"
#include "framework/QtConvert.h"

namespace {

// The objects a new surface starts with; selecting null brings them back.
CPen* DefaultPen()
{
    static CPen s_pen(PS_SOLID, 1, RGB(0, 0, 0));
    return &s_pen;
}

CBrush* DefaultBrush()
{
    static CBrush s_brush(RGB(255, 255, 255));
    return &s_brush;
}

// The classic light-grey three-dimensional desktop theme.
constexpr COLORREF s_arrSysColors[] = {
    RGB(200, 200, 200),  //  0 scroll bar
    RGB(0, 128, 128),    //  1 desktop
    RGB(0, 0, 128),      //  2 active caption
    RGB(128, 128, 128),  //  3 inactive caption
    RGB(192, 192, 192),  //  4 menu
    RGB(255, 255, 255),  //  5 window
    RGB(0, 0, 0),        //  6 window frame
    RGB(0, 0, 0),        //  7 menu text
    RGB(0, 0, 0),        //  8 window text
    RGB(255, 255, 255),  //  9 caption text
    RGB(192, 192, 192),  // 10 active border
    RGB(192, 192, 192),  // 11 inactive border
    RGB(171, 171, 171),  // 12 application workspace: not mid-grey, where an inverted drag line would vanish
    RGB(0, 0, 128),      // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(192, 192, 192),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(192, 192, 192),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(64, 64, 64),     // 21 3D dark shadow
    RGB(223, 223, 223),  // 22 3D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    RGB(192, 192, 192),  // 25 (unused)
    RGB(0, 0, 255),      // 26 hot-tracked item
    RGB(16, 132, 208),   // 27 active caption gradient
    RGB(181, 181, 181),  // 28 inactive caption gradient
    RGB(0, 0, 128),      // 29 menu highlight
    RGB(192, 192, 192),  // 30 menu bar
};
constexpr int s_nSysColors = (int)(sizeof(s_arrSysColors) / sizeof(s_arrSysColors[0]));

}  // namespace

CBrush* CBrush::GetNullBrush()
{
    static CBrush s_brush = [] {
        CBrush br;
        br.m_kind = Null;
        return br;
    }();
    return &s_brush;
}

CBrush* CBrush::GetHalftoneBrush()
{
    static CBrush s_brush = [] {
        CBrush br;
        br.m_kind = Halftone;
        return br;
    }();
    return &s_brush;
}

COLORREF GetSysColor(int nIndex)
{
    return nIndex >= 0 && nIndex < s_nSysColors ? s_arrSysColors[nIndex] : 0;
}

CBrush* GetSysColorBrush(int nIndex)
{
    static CBrush* s_arrBrushes = [] {
        static CBrush s_arr[s_nSysColors];
        for (int i = 0; i < s_nSysColors; ++i)
            s_arr[i] = CBrush(s_arrSysColors[i]);
        return s_arr;
    }();
    return nIndex >= 0 && nIndex < s_nSysColors ? &s_arrBrushes[nIndex] : nullptr;
}

CDC::CDC() : m_pPen(DefaultPen()), m_pBrush(DefaultBrush()), m_pFont(AfxGetSystemFont()) {}

CDC::~CDC() = default;

CPen* CDC::SelectObject(CPen* pPen)
{
    CPen* pOld = m_pPen;
    m_pPen = pPen ? pPen : DefaultPen();
    return pOld;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    CBrush* pOld = m_pBrush;
    m_pBrush = pBrush ? pBrush : DefaultBrush();
    return pOld;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    CFont* pOld = m_pFont;
    m_pFont = pFont ? pFont : AfxGetSystemFont();
    return pOld;
}

COLORREF CDC::SetTextColor(COLORREF cr)
{
    COLORREF crOld = m_crText;
    m_crText = cr & 0x00FFFFFF;
    return crOld;
}

COLORREF CDC::SetBkColor(COLORREF cr)
{
    COLORREF crOld = m_crBk;
    m_crBk = cr & 0x00FFFFFF;
    return crOld;
}

int CDC::SetBkMode(int nMode)
{
    if (nMode != TRANSPARENT && nMode != OPAQUE)
        return 0;
    int nOld = m_nBkMode;
    m_nBkMode = nMode;
    return nOld;
}

CSize CDC::GetTextExtent(const char* pszText, int nCount)
{
    return CTextLayout(m_pFont->GetQFont(), ToQString(pszText, nCount), DT_SINGLELINE | DT_NOPREFIX)
        .GetExtent();
}

CPoint CDC::SetViewportOrg(CPoint pt)
{
    CPoint ptOld = m_ptViewportOrg;
    m_ptViewportOrg = pt;
    return ptOld;
}

void CDC::AdjustRectForEdge(CRect* p, UINT nEdge, UINT nFlags)
{
    int nBorders = ((nEdge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) ? 1 : 0) +
                   ((nEdge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) ? 1 : 0);
    if (nFlags & BF_LEFT) p->left += nBorders;
    if (nFlags & BF_TOP) p->top += nBorders;
    if (nFlags & BF_RIGHT) p->right -= nBorders;
    if (nFlags & BF_BOTTOM) p->bottom -= nBorders;
}

int CDC::GetClipBox(CRect* p) const
{
    if (p) p->SetRect(-(1 << 30), -(1 << 30), 1 << 30, 1 << 30);
    return SIMPLEREGION;
}

RECTANGLE_PARTS RectangleParts(int l, int t, int r, int b, const CPen& pen)
{
    RECTANGLE_PARTS parts;
    parts.rcNormal.SetRect(l, t, r, b);
    parts.rcNormal.NormalizeRect();
    const CRect& rc = parts.rcNormal;
    if (pen.m_nStyle == PS_NULL) {
        parts.rcFill.SetRect(rc.left, rc.top, rc.right - 1, rc.bottom - 1);
        parts.nFirstRing = 0;
        parts.nRings = 0;
        return parts;
    }
    parts.rcFill.SetRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    parts.nRings = pen.m_nWidth > 1 ? pen.m_nWidth : 1;   // styled pens draw solid
    parts.nFirstRing = -(parts.nRings - 1) / 2;
    return parts;
}
