// SPDX-License-Identifier: Apache-2.0
// Tool bar 128 and its bitmap: eight 16 x 15 button images drawn as pixel
// art. The background is the button-face silver of the 16-colour palette.
#include "res/ResourceParts.h"

#include "res/Palette16.h"
#include "res/PixelImage.h"
#include "framework/Resources.h"
#include "res/resource.h"

namespace {
// Turns rows of letters into button images and registers them with the commands they belong to.
// The glyph rows are checked while compiling, DrawGlyph paints one glyph, DrawButtonStrip sets the
// glyphs side by side, and RegisterAppToolBar passes the strip's pixels on together with the
// command list. The glyphs and the commands are matched by order alone, so adding, removing or
// moving a button means changing both lists.
constexpr int BUTTON_CX = 16;
constexpr int BUTTON_CY = 15;
// Shows wherever a glyph has '.', because DrawGlyph leaves those pixels at the fill colour. The
// letter 's' is silver too, so it looks the same as the background.
constexpr uint32_t CLR_BUTTON_FACE = CLR_SILVER;

struct CGlyph {
    // A glyph with too many rows does not compile. One with too few gets null pointers for the
    // rest, and reading those makes the compile-time check below fail.
    const char* rows[BUTTON_CY];
};

// In button order: new, open, save, cut, copy, paste, print, about.
constexpr CGlyph s_glyphs[] = {
    {{  // new: a blank page with a folded corner
        "................",
        "...KKKKKKK......",
        "...KWWWWWKK.....",
        "...KWWWWWKWK....",
        "...KWWWWWKKKK...",
        "...KWWWWWWWWK...",
        "...KWWWWWWWWK...",
        "...KWWWWWWWWK...",
        "...KWWWWWWWWK...",
        "...KWWWWWWWWK...",
        "...KWWWWWWWWK...",
        "...KWWWWWWWWK...",
        "...KWWWWWWWWK...",
        "...KKKKKKKKKK...",
        "................",
    }},
    {{  // open: a folder opening
        "................",
        "..........KKK...",
        ".........K...K.K",
        "..............KK",
        "..KKK........KKK",
        ".KYWYKKKKKKK....",
        ".KWYWYWYWYWK....",
        ".KYWYWYWYWYK....",
        ".KWYWYKKKKKKKKKK",
        ".KYWYKoooooooooK",
        ".KWYKoooooooooK.",
        ".KYKoooooooooK..",
        ".KKoooooooooK...",
        ".KKKKKKKKKKK....",
        "................",
    }},
    {{  // save: a diskette
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KbKWWWWWWWWKbK.",
        ".KbKWWWWWWWWKbK.",
        ".KbKWWWWWWWWKbK.",
        ".KbKWWWWWWWWKbK.",
        ".KbKKKKKKKKKKbK.",
        ".KbbbbbbbbbbbbK.",
        ".KbbKKKKKKKKbbK.",
        ".KbbKsssbbsKbbK.",
        ".KbbKsssbbsKbbK.",
        ".KbbKsssbbsKbbK.",
        ".KbbKsssbbsKbbK.",
        "..KKKKKKKKKKKKK.",
        "................",
    }},
    {{  // cut: scissors
        "................",
        "....K.....K.....",
        "....K.....K.....",
        "....KK...KK.....",
        ".....K...K......",
        ".....KK.KK......",
        "......KKK.......",
        ".......K........",
        "......bKb.......",
        "....bbb.bbb.....",
        "...b..b.b..b....",
        "...b..b.b..b....",
        "...b..b.b..b....",
        "....bb...bb.....",
        "................",
    }},
    {{  // copy: two written pages
        "................",
        ".KKKKKKKK.......",
        ".KWWWWWWK.......",
        ".KWKKKKWK.......",
        ".KWWWWWWK.......",
        ".KWKKKKKKKKKKKK.",
        ".KWWWWKWWWWWWWK.",
        ".KWKKWKWKKKKKWK.",
        ".KWWWWKWWWWWWWK.",
        ".KWKKWKWKKKKKWK.",
        ".KKKKKKWWWWWWWK.",
        "......KWKKKKKWK.",
        "......KWWWWWWWK.",
        "......KKKKKKKKK.",
        "................",
    }},
    {{  // paste: a page on a clipboard
        "................",
        ".....KKKK.......",
        "..KKKKssKKKK....",
        ".KooKsKKsKooK...",
        ".KooKKKKKKooK...",
        ".KooooooooooK...",
        ".KooooKKKKKKKKK.",
        ".KooooKWWWWWWWK.",
        ".KooooKWKKKKKWK.",
        ".KooooKWWWWWWWK.",
        ".KooooKWKKKKKWK.",
        ".KooooKWWWWWWWK.",
        ".KKKKKKWKKKWWWK.",
        "......KWWWWWWWK.",
        "......KKKKKKKKK.",
    }},
    {{  // print: a printer with a sheet coming out
        "................",
        "....KKKKKKKK....",
        "....KWWWWWWK....",
        "....KWKKKKWK....",
        "....KWWWWWWK....",
        "..KKKKKKKKKKKK..",
        ".KssssssssssssK.",
        ".KssssssssssGsK.",
        ".KggggggggggggK.",
        ".KKKKKKKKKKKKKK.",
        "...KWWWWWWWWK...",
        "...KWKKKKKKWK...",
        "...KWWWWWWWWK...",
        "...KKKKKKKKKK...",
        "................",
    }},
    {{  // about: a question mark in a speech balloon
        "................",
        "....KKKKKKK.....",
        "...KWWWWWWWK....",
        "..KWWWbbbWWWK...",
        "..KWWbbWbbWWK...",
        "..KWWWWWbbWWK...",
        "..KWWWWbbWWWK...",
        "..KWWWbbWWWWK...",
        "..KWWWWWWWWWK...",
        "..KWWWbbWWWWK...",
        "...KWWWWWWWK....",
        "....KKWWKKKK....",
        "....KWK.........",
        "...KK...........",
        "................",
    }},
};
// Comes to 8 for the present table and sets the width of the strip.
constexpr int GLYPH_COUNT = (int)(sizeof(s_glyphs) / sizeof(s_glyphs[0]));

constexpr bool IsValidGlyph(const CGlyph& glyph)
{
    for (const char* pszRow : glyph.rows) {
        int n = 0;
        // Tests for -2 and not for any negative index, because '.' gives -1 and is a valid letter
        // in a row.
        for (; pszRow[n] != '\0'; ++n)
            if (ArtColourIndex(pszRow[n]) == -2) return false;
        // n is now the length of the row. DrawGlyph reads exactly 16 letters, so it would read
        // past the end of a much shorter row and drop the tail of a longer one.
        if (n != BUTTON_CX) return false;
    }
    return true;
}
constexpr bool AreValidGlyphs()
{
    for (const CGlyph& glyph : s_glyphs)
        if (!IsValidGlyph(glyph)) return false;
    return true;
}
// Being evaluated by the compiler, a mistyped letter or a row of the wrong length stops the build,
// and DrawGlyph can index the rows without checks of its own.
static_assert(AreValidGlyphs(), "every glyph row is 16 palette letters");

CPixelImage DrawGlyph(const CGlyph& glyph)
{
    CPixelImage img(BUTTON_CX, BUTTON_CY, CLR_BUTTON_FACE);
    for (int y = 0; y < BUTTON_CY; ++y)
        for (int x = 0; x < BUTTON_CX; ++x) {
            int nIndex = ArtColourIndex(glyph.rows[y][x]);
            // Index 0 is black, the letter 'K', so the test has to include 0. The background's -1
            // is skipped and leaves the fill colour.
            if (nIndex >= 0) img.SetPixel(x, y, g_palette16[nIndex]);
        }
    return img;
}

CPixelImage DrawButtonStrip()
{
    // Eight glyphs of 16 pixels make the strip 128 wide and 15 high.
    CPixelImage strip(BUTTON_CX * GLYPH_COUNT, BUTTON_CY, CLR_BUTTON_FACE);
    // Glyph i starts at x = i * 16, so the last one, about, covers the columns 112 to 127.
    for (int i = 0; i < GLYPH_COUNT; ++i) strip.Blit(DrawGlyph(s_glyphs[i]), i * BUTTON_CX, 0);
    return strip;
}
}  // namespace

void RegisterAppToolBar()
{
    // Static, because the tool-bar record below keeps a bare pointer to these pixels. It must be
    // declared before that record, which reads it when initialised. Both are built on the first
    // call and reused by later ones.
    static const CPixelImage s_strip = DrawButtonStrip();
    // Three of the eleven entries are separators, which have no glyph in the strip. ID_EDIT_CUT is
    // therefore the fifth entry but goes with the fourth glyph, which starts at x = 48.
    static const AFX_TOOLBAR s_toolBar{
        IDR_MAINFRAME, BUTTON_CX, BUTTON_CY,
        {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR,
         ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR,
         ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT},
        s_strip.Pixels().data()};
    AfxRegisterToolBar(&s_toolBar);
}
