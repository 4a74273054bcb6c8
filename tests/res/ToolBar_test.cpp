// SPDX-License-Identifier: Apache-2.0
#include <algorithm>
#include <set>
#include <vector>

#include "tests/res/ResTestSupport.h"
#include "framework/Resources.h"

namespace {
// Checks toolbar 128: its size, its button ids in order, and its bitmap, one strip with the button
// images side by side. ButtonImage cuts single images out of the strip so that they can be tested
// for colour, content and difference. A 0 among the ids is a separator.
const std::vector<UINT> s_expectedButtons = {57600, 57601, 57603, 0,     57635, 57634,
                                             57637, 0,     57607, 0,     57664};

// Image nImage of the strip, row by row.
std::vector<uint32_t> ButtonImage(const AFX_TOOLBAR& bar, int nImage)
{
    // The strip is eight images wide, 128 pixels for a button width of 16.
    const int nStripWidth = bar.nWidth * 8;
    std::vector<uint32_t> img;
    // For image 2, x = 3 and y = 1 the index is 1 * 128 + 2 * 16 + 3 = 163.
    for (int y = 0; y < bar.nHeight; ++y)
        for (int x = 0; x < bar.nWidth; ++x)
            img.push_back(bar.pBitmap[y * nStripWidth + nImage * bar.nWidth + x]);
    return img;
}
}  // namespace

TEST_F(CAppResourcesTest, ToolBarHasItsButtonsInOrder)
{
    const AFX_TOOLBAR* pBar = AfxFindToolBar(128);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->nWidth, 16);
    EXPECT_EQ(pBar->nHeight, 15);
    EXPECT_EQ(pBar->buttons, s_expectedButtons);
}

TEST_F(CAppResourcesTest, ToolBarBitmapHoldsEightDistinctImages)
{
    const AFX_TOOLBAR* pBar = AfxFindToolBar(128);
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pBar->pBitmap, nullptr);
    ASSERT_EQ(pBar->nWidth, 16);
    ASSERT_EQ(pBar->nHeight, 15);
    // Separators have no image, so eight real buttons match the eight images.
    ASSERT_EQ(std::count_if(pBar->buttons.begin(), pBar->buttons.end(), [](UINT n) { return n != 0; }), 8);

    std::set<std::vector<uint32_t>> distinct;
    for (int i = 0; i < 8; ++i) {
        std::vector<uint32_t> img = ButtonImage(*pBar, i);
        // The whole value is tested, so unlike icon pixels these must have a zero top byte.
        for (uint32_t px : img) ASSERT_TRUE(IsPaletteColour(px)) << "image " << i << " pixel " << std::hex << px;
        // Each image draws something on the button face it sits on.
        const uint32_t clrFace = img.front();
        EXPECT_GT(std::count_if(img.begin(), img.end(), [&](uint32_t px) { return px != clrFace; }), 16)
            << "image " << i;
        distinct.insert(img);
    }
    EXPECT_EQ(distinct.size(), 8u);
}
