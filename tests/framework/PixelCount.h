// SPDX-License-Identifier: Apache-2.0
// Pixel counting on an image surface, for the drawing tests.
#pragma once
#include "framework/ImageDC.h"

inline int CountPixels(const CImageDC& dc, COLORREF cr)
{
    int n = 0;
    for (int y = 0; y < dc.GetImage().height(); ++y)
        for (int x = 0; x < dc.GetImage().width(); ++x) n += dc.GetPixel(x, y) == cr;
    return n;
}
