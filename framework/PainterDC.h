// SPDX-License-Identifier: Apache-2.0
// CPainterDC: a CDC over a QPainter, for printers and PDF files: rectangles
// and fills become vector drawing and text stays text, so a PDF has sharp
// lines at any zoom and text that can be found and selected.
//
// Logical units are the page's pixels at the resolution the caller chose; the
// painter gets the scale to its device. The pixel rules of CImageDC hold: a
// shadow image of the page, drawn alike, answers what pixels decide (flood
// fill, clipping, the clip box), and what has no vector form (exclusive-or
// patterns, halftone brushes, three-dimensional frames and caption buttons)
// is put on the page as that part of the shadow image.
#pragma once
#include "framework/ImageDC.h"

class QPainter;
class CTextLayout;

class CPainterDC : public CDC {
public:
    // Draws with pPainter (active, owned by the caller) on a page of cx by cy
    // logical units that fills the painter's viewport.
    CPainterDC(QPainter* pPainter, int cx, int cy);
    ~CPainterDC() override;

    BOOL FloodFill(int x, int y, COLORREF crBorder) override;
    int DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat) override;
    using CDC::DrawText;
    BOOL Rectangle(int l, int t, int r, int b) override;
    using CDC::Rectangle;
    void Draw3dRect(const CRect* p, COLORREF crTopLeft, COLORREF crBottomRight) override;
    BOOL DrawEdge(CRect* p, UINT nEdge, UINT nFlags) override;
    BOOL DrawFrameControl(CRect* p, UINT nType, UINT nState) override;
    void FillRect(const CRect* p, CBrush* pBrush) override;
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) override;
    int ExcludeClipRect(const CRect* p) override;
    int IntersectClipRect(const CRect* p) override;
    int GetClipBox(CRect* p) const override;

private:
    // The shadow with this surface's objects, colours and origin.
    CImageDC& Shadow() const;
    // Starts a vector drawing: the painter clipped as the shadow is.
    void BeginVector();
    void SetPainterClip(const QRegion& rgn);
    QRectF ToDevice(const CRect& rc) const;
    // Fills logical rectangle rc with the brush as vector drawing; a pattern
    // goes as the shadow's pixels.
    void FillVector(const CRect& rc, const CBrush& brush);
    // Puts the shadow's pixels of logical rectangle rc on the page.
    void CopyShadow(const CRect& rc);
    void DrawTextLines(const CTextLayout& layout, const CRect& rc, UINT nFormat);

    QPainter* m_pPainter;
    mutable CImageDC m_shadow;
    QRegion m_rgnPainterClip;
    bool m_bClipSet = false;
};
