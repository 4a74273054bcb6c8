// Minimal QPainter surface used by the window DCs until CImageDC arrives.
// To be deleted together with TempImageDC.cpp.
#pragma once
#include <QImage>
#include <QRegion>

#include "DC.h"

// Draws into a QImage that belongs to the caller, so the image must outlive this object. Output is
// confined to the clip region.
class CTempImageDC : public CDC {
public:
    explicit CTempImageDC(QImage* pImage);
    BOOL FloodFill(int x, int y, COLORREF crBorder) override;
    // The using line that follows keeps the base class overloads visible, which this override
    // would otherwise hide.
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
    void Fill(const QRect& rc, const QColor& cr);
    QImage* m_pImage;
    // In image coordinates. It starts as the full image, and the two clip methods can only shrink
    // it.
    QRegion m_rgnClip;
};
