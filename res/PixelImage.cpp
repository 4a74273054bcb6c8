// SPDX-License-Identifier: Apache-2.0
#include "res/PixelImage.h"

#include <cstddef>

// Keeps the pixels row by row in one array, with (x, y) at y * width + x, and sends all drawing
// through SetPixel, whose bounds test does the clipping. A negative size becomes 0. The array is
// sized from the corrected members, so they must stay declared before it.
CPixelImage::CPixelImage(int nWidth, int nHeight, uint32_t clrFill)
    : m_nWidth(nWidth > 0 ? nWidth : 0),
      m_nHeight(nHeight > 0 ? nHeight : 0),
      m_arrPixels((size_t)m_nWidth * (size_t)m_nHeight, clrFill)
{
}

uint32_t CPixelImage::GetPixel(int x, int y) const
{
    // Outside the canvas the result is 0, the same value as a black pixel.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    return m_arrPixels[(size_t)y * (size_t)m_nWidth + (size_t)x];
}

void CPixelImage::SetPixel(int x, int y, uint32_t clr)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    m_arrPixels[(size_t)y * (size_t)m_nWidth + (size_t)x] = clr;
}

void CPixelImage::FillRect(const CRect& rc, uint32_t clr)
{
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) SetPixel(x, y, clr);
}

void CPixelImage::FrameRect(const CRect& rc, uint32_t clr)
{
    // Without this test, a rectangle with width but no height would still get its horizontal
    // lines.
    if (rc.IsRectEmpty()) return;
    for (int x = rc.left; x < rc.right; ++x) {
        SetPixel(x, rc.top, clr);
        SetPixel(x, rc.bottom - 1, clr);
    }
    for (int y = rc.top; y < rc.bottom; ++y) {
        SetPixel(rc.left, y, clr);
        SetPixel(rc.right - 1, y, clr);
    }
}

void CPixelImage::Blit(const CPixelImage& img, int x, int y)
{
    for (int j = 0; j < img.Height(); ++j)
        for (int i = 0; i < img.Width(); ++i) SetPixel(x + i, y + j, img.GetPixel(i, j));
}
