// SPDX-License-Identifier: Apache-2.0
// A small pixel canvas that icon and button images are drawn on.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/Geometry.h"

class CPixelImage {
public:
    CPixelImage(int nWidth, int nHeight, uint32_t clrFill);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    uint32_t GetPixel(int x, int y) const;
    // Pixels outside the canvas are ignored, so shapes may be clipped freely.
    void SetPixel(int x, int y, uint32_t clr);
    void FillRect(const CRect& rc, uint32_t clr);
    void FrameRect(const CRect& rc, uint32_t clr);
    // Copies img with its top-left corner at (x, y).
    void Blit(const CPixelImage& img, int x, int y);

    const std::vector<uint32_t>& Pixels() const { return m_arrPixels; }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<uint32_t> m_arrPixels;
};
