// SPDX-License-Identifier: Apache-2.0
// The desktop icons rendered from icon 128: every size from our own images,
// enlarged by whole factors where one fits, pixel for pixel.
#include <QImage>
#include <set>

#include "tools/icons/IconRender.h"
#include "tests/res/ResTestSupport.h"
#include "framework/Resources.h"

namespace {

// Checks RenderIcon against the images stored in icon 128. ImageOfSize finds a stored image by its
// edge length, and the tests compare the rendered result with it pixel by pixel or by its set of
// colours. Sizes that are no whole multiple, an icon without images and size 0 are covered as
// well.
const AFX_ICON_IMAGE* ImageOfSize(const AFX_ICON& icon, int nSize)
{
    for (const AFX_ICON_IMAGE& img : icon.images)
        if (img.nSize == nSize) return &img;
    return nullptr;
}

using IconRender = CAppResourcesTest;

TEST_F(IconRender, EachSizeIsItsSourceImageEnlargedByAWholeFactor)
{
    const AFX_ICON* pIcon = AfxFindIcon(128);
    ASSERT_NE(pIcon, nullptr);
    // 48 comes from the 16 pixel image because 32 does not divide it; 64 comes from 32, the larger
    // of the two that fit.
    struct Case {
        int nSize;
        int nSource;   // the drawn image it must come from
    } cases[] = {{16, 16}, {32, 32}, {48, 16}, {64, 32}, {128, 32}, {256, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.nSize));
        QImage image = RenderIcon(*pIcon, c.nSize);
        ASSERT_EQ(image.size(), QSize(c.nSize, c.nSize));
        const AFX_ICON_IMAGE* pSource = ImageOfSize(*pIcon, c.nSource);
        ASSERT_NE(pSource, nullptr);
        const int nFactor = c.nSize / c.nSource;
        // Counting gives one failure per size, not one per wrong pixel.
        int nWrong = 0;
        // Integer division maps each block of nFactor by nFactor pixels to one source pixel. At
        // size 48 the factor is 3, so pixel (47, 47) reads index 15 * 16 + 15 = 255.
        for (int y = 0; y < c.nSize; ++y)
            for (int x = 0; x < c.nSize; ++x)
                if (image.pixel(x, y) != pSource->pPixels[(y / nFactor) * c.nSource + x / nFactor]) ++nWrong;
        EXPECT_EQ(nWrong, 0);
    }
}

TEST_F(IconRender, OtherSizesKeepTheDrawnColoursAndAnIconWithoutImagesGivesNone)
{
    const AFX_ICON* pIcon = AfxFindIcon(128);
    ASSERT_NE(pIcon, nullptr);
    const AFX_ICON_IMAGE* pLarge = ImageOfSize(*pIcon, 32);
    ASSERT_NE(pLarge, nullptr);
    const std::set<uint32_t> drawn(pLarge->pPixels, pLarge->pPixels + 32 * 32);
    // Neither 16 nor 32 divides these sizes, yet no blended colours may appear.
    for (int nSize : {24, 40, 8}) {
        QImage image = RenderIcon(*pIcon, nSize);
        ASSERT_EQ(image.size(), QSize(nSize, nSize));
        for (int y = 0; y < nSize; ++y)
            for (int x = 0; x < nSize; ++x) ASSERT_TRUE(drawn.count(image.pixel(x, y))) << nSize;
    }
    AFX_ICON empty{9999, {}};
    EXPECT_TRUE(RenderIcon(empty, 32).isNull());
    // A size of 0 must give a null image too, even though the icon has images.
    EXPECT_TRUE(RenderIcon(*pIcon, 0).isNull());
}

}  // namespace
