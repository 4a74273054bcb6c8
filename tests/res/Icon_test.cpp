// SPDX-License-Identifier: Apache-2.0
#include <set>
#include <vector>

#include "tests/res/ResTestSupport.h"
#include "framework/Resources.h"

// Checks that icons 128 and 129 each consist of one 16 and one 32 pixel image drawn in the
// standard palette. The loop examines every pixel and keeps the 32 pixel images, which are
// compared at the end to show that the two icons differ.
TEST_F(CAppResourcesTest, IconsHaveLargeAndSmallImagesInSixteenColours)
{
    std::vector<std::vector<uint32_t>> large;
    for (UINT nIcon : {128u, 129u}) {
        SCOPED_TRACE("icon " + std::to_string(nIcon));
        const AFX_ICON* pIcon = AfxFindIcon(nIcon);
        ASSERT_NE(pIcon, nullptr);
        std::set<int> sizes;
        for (const AFX_ICON_IMAGE& image : pIcon->images) {
            sizes.insert(image.nSize);
            ASSERT_NE(image.pPixels, nullptr);
            std::vector<uint32_t> pixels(image.pPixels, image.pPixels + image.nSize * image.nSize);
            int nOpaque = 0;
            for (uint32_t px : pixels) {
                // The top byte is alpha and the low three are the colour, so 0xFF800000 is opaque
                // dark red.
                const uint32_t alpha = px >> 24;
                // Pixels are either fully transparent or opaque palette colours.
                ASSERT_TRUE(alpha == 0 || (alpha == 0xFF && IsPaletteColour(px & 0xFFFFFF)))
                    << std::hex << px;
                if (alpha) ++nOpaque;
            }
            // More than half must be opaque: over 128 of 256 pixels at size 16, over 512 of 1024
            // at size 32.
            EXPECT_GT(nOpaque, image.nSize * image.nSize / 2) << "size " << image.nSize;
            if (image.nSize == 32) large.push_back(pixels);
        }
        EXPECT_EQ(sizes, (std::set<int>{16, 32}));
        // The set above folds duplicates, so only this count notices a second image of the same
        // size.
        EXPECT_EQ(pIcon->images.size(), 2u);
    }
    ASSERT_EQ(large.size(), 2u);
    EXPECT_NE(large[0], large[1]) << "the document icon differs from the main icon";
}
