// SPDX-License-Identifier: Apache-2.0
// Scan-line flood fill of CImageDC. Memory is one byte per pixel of the image
// plus an explicit stack of seeds, never recursion.
#include <vector>

#include "framework/ImageDC.h"
#include "framework/QtConvert.h"

BOOL CImageDC::FloodFill(int x, int y, COLORREF crBorder)
{
    const int cx = m_pImage->width();
    const int cy = m_pImage->height();
    const QPoint ptStart(x + m_ptViewportOrg.x, y + m_ptViewportOrg.y);
    if (!m_rgnClip.contains(ptStart))
        return FALSE;
    const QRgb rgbBorder = ToQRgb(crBorder) & 0x00FFFFFF;
    auto isBorder = [&](int px, int py) {
        return (reinterpret_cast<const QRgb*>(m_pImage->constScanLine(py))[px] & 0x00FFFFFF) == rgbBorder;
    };
    if (isBorder(ptStart.x(), ptStart.y()))
        return FALSE;

    // 0: outside the clip, 1: may be filled, 2: already taken.
    enum : unsigned char { Blocked = 0, Open = 1, Taken = 2 };
    std::vector<unsigned char> vecState((size_t)cx * (size_t)cy, Blocked);
    for (const QRect& r : m_rgnClip)
        for (int py = r.top(); py < r.top() + r.height(); ++py)
            std::fill_n(vecState.begin() + (size_t)py * cx + r.left(), r.width(), (unsigned char)Open);
    auto isOpen = [&](int px, int py) {
        return vecState[(size_t)py * cx + px] == Open && !isBorder(px, py);
    };

    // First collect the spans, then paint them, so the brush's own colours never
    // take part in the border test.
    struct CSpan { int m_nLeft, m_nRight, m_nY; };
    std::vector<CSpan> vecSpans;
    std::vector<QPoint> vecSeeds{ptStart};
    while (!vecSeeds.empty()) {
        const QPoint pt = vecSeeds.back();
        vecSeeds.pop_back();
        const int py = pt.y();
        if (!isOpen(pt.x(), py))
            continue;
        int l = pt.x(), r = pt.x();
        while (l > 0 && isOpen(l - 1, py)) --l;
        while (r + 1 < cx && isOpen(r + 1, py)) ++r;
        std::fill_n(vecState.begin() + (size_t)py * cx + l, r - l + 1, (unsigned char)Taken);
        vecSpans.push_back({l, r + 1, py});
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= cy)
                continue;
            bool bInRun = false;
            for (int px = l; px <= r; ++px) {
                bool bOpen = isOpen(px, ny);
                if (bOpen && !bInRun)
                    vecSeeds.push_back(QPoint(px, ny));
                bInRun = bOpen;
            }
        }
    }
    const CPoint org = m_ptViewportOrg;
    for (const CSpan& s : vecSpans)
        FillWith(CRect(s.m_nLeft - org.x, s.m_nY - org.y, s.m_nRight - org.x, s.m_nY + 1 - org.y), *m_pBrush);
    return TRUE;
}
