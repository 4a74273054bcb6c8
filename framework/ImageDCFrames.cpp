// SPDX-License-Identifier: Apache-2.0
// Two-coloured frames, edges and caption buttons of CImageDC.
#include "framework/ImageDC.h"

namespace {

// Draws bevelled edges and caption buttons out of filled rectangles. DrawEdge paints the outer
// bevel, then the inner one, each through DrawFrameSides with its own colour pair, and
// AdjustRectForEdge updates a working rectangle after each. DrawFrameControl uses DrawEdge for the
// button's face and places the glyph in the rectangle it hands back.
constexpr UINT BF_MIDDLE_FILL = 0x0800;  // the window system's BF_MIDDLE

struct CEdgeColors {
    COLORREF m_crTopLeft;
    COLORREF m_crBottomRight;
};

CEdgeColors OuterColors(UINT nEdge)
{
    // The raised flag wins if the sunken one is set as well.
    if (nEdge & BDR_RAISEDOUTER)
        return {GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)};
    return {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
}

CEdgeColors InnerColors(UINT nEdge)
{
    if (nEdge & BDR_RAISEDINNER)
        return {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
    return {GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
}

}  // namespace

// For a rectangle 4 wide and 3 high at the origin, top paints x 0 to 2 and left y 0 to 1; right
// and bottom run their full length and so own the corners they touch.
void CImageDC::DrawFrameSides(const CRect& rc, COLORREF crTopLeft, COLORREF crBottomRight, UINT nSides)
{
    if (nSides & BF_TOP)
        FillColor(CRect(rc.left, rc.top, rc.right - 1, rc.top + 1), crTopLeft);
    if (nSides & BF_LEFT)
        FillColor(CRect(rc.left, rc.top, rc.left + 1, rc.bottom - 1), crTopLeft);
    if (nSides & BF_RIGHT)
        FillColor(CRect(rc.right - 1, rc.top, rc.right, rc.bottom), crBottomRight);
    if (nSides & BF_BOTTOM)
        FillColor(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), crBottomRight);
}

void CImageDC::Draw3dRect(const CRect* p, COLORREF crTopLeft, COLORREF crBottomRight)
{
    if (p)
        DrawFrameSides(*p, crTopLeft, crBottomRight, BF_RECT);
}

BOOL CImageDC::DrawEdge(CRect* p, UINT nEdge, UINT nFlags)
{
    if (!p)
        return FALSE;
    // The caller's rectangle changes only under BF_ADJUST, at the end.
    CRect rc = *p;
    const UINT nSides = nFlags & BF_RECT;
    if (nEdge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        CEdgeColors c = OuterColors(nEdge);
        DrawFrameSides(rc, c.m_crTopLeft, c.m_crBottomRight, nSides);
        AdjustRectForEdge(&rc, BDR_RAISEDOUTER, nSides);
    }
    if (nEdge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        CEdgeColors c = InnerColors(nEdge);
        DrawFrameSides(rc, c.m_crTopLeft, c.m_crBottomRight, nSides);
        AdjustRectForEdge(&rc, BDR_RAISEDINNER, nSides);
    }
    if (nFlags & BF_MIDDLE_FILL)
        FillColor(rc, GetSysColor(COLOR_BTNFACE));
    if (nFlags & BF_ADJUST)
        *p = rc;
    return TRUE;
}

BOOL CImageDC::DrawFrameControl(CRect* p, UINT nType, UINT nState)
{
    if (!p || nType != DFC_CAPTION)
        return FALSE;
    CRect rc = *p;
    const bool bPushed = (nState & DFCS_PUSHED) != 0;
    // BF_ADJUST shrinks rc to the inner face, in which the glyph is then centred.
    DrawEdge(&rc, bPushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE_FILL | BF_ADJUST);
    // A pressed button shows its glyph one pixel down and to the right.
    const int nShift = bPushed ? 1 : 0;
    if (nState & DFCS_INACTIVE) {
        // The highlight copy goes first, one pixel further down and right, so the grey glyph stays
        // on top where they overlap.
        DrawCaptionGlyph(rc, nState, GetSysColor(COLOR_BTNHIGHLIGHT), nShift + 1);
        DrawCaptionGlyph(rc, nState, GetSysColor(COLOR_GRAYTEXT), nShift);
    } else {
        DrawCaptionGlyph(rc, nState, GetSysColor(COLOR_BTNTEXT), nShift);
    }
    return TRUE;
}

// Glyphs are drawn pixel by pixel in a box g wide and g - 1 high, centred in the face.
void CImageDC::DrawCaptionGlyph(const CRect& rcInner, UINT nState, COLORREF cr, int nShift)
{
    // A 14 by 12 face gives g 11 and h 10, with the glyph starting 1 pixel in both ways. A shorter
    // side under 5 draws no glyph.
    const int g = (rcInner.Width() < rcInner.Height() ? rcInner.Width() : rcInner.Height()) - 1;
    if (g < 4)
        return;
    const int h = g - 1;
    const int x = rcInner.left + (rcInner.Width() - g) / 2 + nShift;
    const int y = rcInner.top + (rcInner.Height() - h) / 2 + nShift;
    auto frame = [&](int l, int t, int r, int b) {
        FillColor(CRect(l, t, r, t + 2), cr);      // title bar, two pixels
        FillColor(CRect(l, t, l + 1, b), cr);
        FillColor(CRect(r - 1, t, r, b), cr);
        FillColor(CRect(l, b - 1, r, b), cr);
    };
    // The low byte names the button; the state flags above it are masked off.
    switch (nState & 0xFF) {
    case DFCS_CAPTIONCLOSE:
        // Two strokes, each two pixels wide, cross as they go down: with g 11, row 0 paints
        // columns 0-1 and 9-10, and row 9 the same pairs swapped.
        for (int i = 0; i < h; ++i) {
            FillColor(CRect(x + i, y + i, x + i + 2, y + i + 1), cr);
            FillColor(CRect(x + g - 2 - i, y + i, x + g - i, y + i + 1), cr);
        }
        break;
    case DFCS_CAPTIONMAX:
        frame(x, y, x + g, y + h);
        break;
    case DFCS_CAPTIONMIN:
        FillColor(CRect(x, y + h - 2, x + g - 2, y + h), cr);
        break;
    case DFCS_CAPTIONRESTORE:
        // The rear window comes first, then the front one's interior is cleared to the face colour
        // so that the rear lines do not show through it, and the front frame is drawn last.
        frame(x + 2, y, x + g, y + h - 2);
        FillColor(CRect(x + 1, y + 3, x + g - 3, y + h - 1), GetSysColor(COLOR_BTNFACE));
        frame(x, y + 2, x + g - 2, y + h);
        break;
    default:
        break;
    }
}
