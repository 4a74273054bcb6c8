// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "framework/ImageDC.h"

namespace {

// Checks how brushes combine with existing pixels in PatBlt and FillRect. Gradient builds an image
// whose colours vary from pixel to pixel, so a wrongly touched or misplaced pixel shows up in the
// comparison. The surface paints straight into that image, and a deep copy keeps the original to
// compare with.
QImage Gradient(int cx, int cy)
{
    QImage image(cx, cy, QImage::Format_RGB32);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    return image;
}

TEST(DcPattern, HalftoneInvertChangesAlternatePixelsAndSecondCallRestores)
{
    QImage image = Gradient(40, 30);
    const QImage original = image.copy();
    CImageDC dc(&image);
    dc.SelectObject(CBrush::GetHalftoneBrush());
    ASSERT_TRUE(dc.PatBlt(5, 4, 20, 3, PATINVERT));

    int nChanged = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            bool bInside = x >= 5 && x < 25 && y >= 4 && y < 7;
            QRgb was = original.pixel(x, y);
            QRgb now = image.pixel(x, y);
            // The pattern follows surface coordinates, not the corner of the filled area. Odd x +
            // y takes the white background colour, which inverts; even takes the black text
            // colour, which changes nothing under XOR.
            if (bInside && ((x + y) & 1)) {
                EXPECT_EQ(now & 0xFFFFFF, ~was & 0xFFFFFF) << x << "," << y;
                ++nChanged;
            } else {
                EXPECT_EQ(now, was) << x << "," << y;
            }
        }
    }
    // Half of the 20 by 3 area.
    EXPECT_EQ(nChanged, 30);

    dc.PatBlt(5, 4, 20, 3, PATINVERT);
    EXPECT_EQ(image, original);
}

TEST(DcPattern, SolidInvertAndCopy)
{
    CImageDC dc(8, 8, RGB(10, 20, 30));
    CBrush brush(RGB(255, 0, 255));
    dc.SelectObject(&brush);
    dc.PatBlt(0, 0, 4, 4, PATINVERT);
    // XOR per channel: 10 with 255 gives 245, 20 with 0 stays 20, 30 with 255 gives 225.
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(245, 20, 225));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(10, 20, 30));
    dc.PatBlt(8, 8, -2, -2, PATCOPY);  // negative extents reach back
    // The block covers columns and rows 6 and 7.
    EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 0, 255));
    EXPECT_EQ(dc.GetPixel(5, 7), RGB(10, 20, 30));
}

TEST(DcPattern, FillRectWithHalftoneUsesTextAndBackgroundColours)
{
    CImageDC dc(6, 6, RGB(0, 255, 0));
    dc.SetTextColor(RGB(0, 0, 255));
    dc.SetBkColor(RGB(255, 255, 0));
    CRect rc(1, 1, 5, 5);
    dc.FillRect(&rc, CBrush::GetHalftoneBrush());
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 255));
    // 2 + 1 is odd, so this pixel takes the background colour, while (1, 1) takes the text colour.
    EXPECT_EQ(dc.GetPixel(2, 1), RGB(255, 255, 0));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 255, 0));
    dc.FillRect(&rc, CBrush::GetNullBrush());
    EXPECT_EQ(dc.GetPixel(2, 1), RGB(255, 255, 0));
}

}  // namespace
