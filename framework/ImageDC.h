// SPDX-License-Identifier: Apache-2.0
// CImageDC: a CDC that paints on a QImage with the window system's pixel rules.
//
// Every operation writes exact pixels (no antialiasing, text included), honours
// the clip region and the viewport origin, and touches nothing outside the image.
// Brush patterns are aligned to the image's pixel grid: the halftone brush
// paints the text colour where x + y is even and the background colour where it
// is odd, as a monochrome pattern brush does.
#pragma once
#include <memory>

#include <QImage>
#include <QRegion>

#include "framework/DC.h"

class CTextLayout;

class CImageDC : public CDC {
public:
    // Paints on *pImage, which the caller owns and keeps alive. An image with
    // another format than 32 bits per pixel is converted to Format_RGB32 first.
    explicit CImageDC(QImage* pImage);
    // Paints on an image of its own, cx by cy pixels, filled with crFill.
    CImageDC(int cx, int cy, COLORREF crFill = RGB(255, 255, 255));
    ~CImageDC() override;

    QImage& GetImage() { return *m_pImage; }
    const QImage& GetImage() const { return *m_pImage; }
    // Colour at a logical point; CLR_INVALID outside the image.
    COLORREF GetPixel(int x, int y) const;
    // Sets one pixel (clipped); returns the colour set, or CLR_INVALID when clipped away.
    COLORREF SetPixel(int x, int y, COLORREF cr);

    // Replaces the clip region with the rectangle (logical units); null removes clipping.
    int SelectClipRect(const CRect* p);
    // Bounding box of the clip region in logical units, and the region kind.
    int GetClipBox(CRect* p) const override;
    // The clip region itself, in the image's pixels.
    const QRegion& GetClipRegion() const { return m_rgnClip; }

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

private:
    enum class Op { Copy, Xor };
    QRect ToDevice(const CRect& rc) const;
    int RegionKind() const;
    // Paints the logical rectangle rc, clipped to rgn (device units), with the brush.
    void FillWith(const CRect& rc, const CBrush& brush, Op op, const QRegion& rgn);
    void FillWith(const CRect& rc, const CBrush& brush, Op op = Op::Copy)
    {
        FillWith(rc, brush, op, m_rgnClip);
    }
    void FillColor(const CRect& rc, COLORREF cr) { FillWith(rc, CBrush(cr)); }
    void InvertRect(const CRect& rc) { FillWith(rc, CBrush(RGB(255, 255, 255)), Op::Xor); }
    // Top and left sides in crTopLeft, right and bottom (with both far corners)
    // in crBottomRight; only the sides named by nSides (BF_ flags).
    void DrawFrameSides(const CRect& rc, COLORREF crTopLeft, COLORREF crBottomRight, UINT nSides);
    void DrawCaptionGlyph(const CRect& rcInner, UINT nState, COLORREF cr, int nShift);
    void DrawTextLines(const CTextLayout& layout, const CRect& rc, const QRegion& rgn);

    std::unique_ptr<QImage> m_pOwnedImage;
    QImage* m_pImage;
    QRegion m_rgnClip;  // device units, always within the image
};
