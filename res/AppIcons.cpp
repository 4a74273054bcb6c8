// SPDX-License-Identifier: Apache-2.0
// Icons 128 (main window, About dialog) and 129 (document windows), each at
// 32 x 32 and 16 x 16 in the 16-colour palette. Both show the program's own
// picture: labelled boxes nested in boxes; the document icon puts them on a page.
#include "res/ResourceParts.h"

#include "res/Palette16.h"
#include "res/PixelImage.h"
#include "framework/Resources.h"
#include "res/resource.h"

namespace {
constexpr uint32_t OPAQUE_ALPHA = 0xFF000000;
constexpr uint32_t CLR_CLEAR = 0x00000000;   // fully transparent

uint32_t Opaque(uint32_t clr) { return OPAQUE_ALPHA | clr; }

// A box as the view draws it: a frame with a white inside and its label tab
// filled at the top-left corner.
void DrawBox(CPixelImage& img, const CRect& rc, uint32_t clrFrame, CSize sizeTab)
{
    img.FillRect(rc, Opaque(CLR_WHITE));
    img.FrameRect(rc, Opaque(clrFrame));
    img.FillRect(CRect(rc.TopLeft(), sizeTab), Opaque(clrFrame));
}

// The nested boxes inside rc: one tall child at the left holding a grandchild,
// two stacked children at the right.
void DrawBoxTree(CPixelImage& img, const CRect& rc, bool bLarge)
{
    const int nGap = bLarge ? 2 : 1;
    const CSize sizeTab = bLarge ? CSize(5, 3) : CSize(2, 2);
    DrawBox(img, rc, CLR_NAVY, bLarge ? CSize(9, 5) : CSize(4, 3));
    if (bLarge) img.FillRect(CRect(rc.left + 2, rc.top + 2, rc.left + 7, rc.top + 3), Opaque(CLR_YELLOW));

    const int nTop = rc.top + (bLarge ? 7 : 4);
    const int nBottom = rc.bottom - nGap - 1;
    const int nMid = (rc.left + rc.right) / 2;
    CRect rcLeft(rc.left + nGap + 1, nTop, nMid, nBottom);
    CRect rcRightTop(nMid + 1, nTop, rc.right - nGap - 1, (nTop + nBottom) / 2);
    CRect rcRightBottom(nMid + 1, rcRightTop.bottom + 1, rc.right - nGap - 1, nBottom);
    DrawBox(img, rcLeft, CLR_TEAL, sizeTab);
    DrawBox(img, rcRightTop, CLR_RED, sizeTab);
    DrawBox(img, rcRightBottom, CLR_GREEN, sizeTab);
    if (bLarge) {
        CRect rcInner(rcLeft.left + 2, rcLeft.top + 5, rcLeft.right - 2, rcLeft.bottom - 2);
        DrawBox(img, rcInner, CLR_BLUE, CSize(3, 2));
    }
}

CPixelImage DrawMainIcon(int nSize)
{
    CPixelImage img(nSize, nSize, CLR_CLEAR);
    const bool bLarge = nSize >= 32;
    CRect rc(0, 0, nSize, nSize);
    if (bLarge) {
        rc.DeflateRect(1, 1);
        // A shadow at the right and bottom lifts the outer box off the background.
        img.FillRect(CRect(rc.left + 2, rc.top + 2, rc.right + 1, rc.bottom + 1), Opaque(CLR_GREY));
    }
    DrawBoxTree(img, rc, bLarge);
    return img;
}

// A white page with its top-right corner folded over.
void DrawPage(CPixelImage& img, const CRect& rc, int nFold)
{
    img.FillRect(rc, Opaque(CLR_WHITE));
    img.FrameRect(rc, Opaque(CLR_BLACK));
    const int nFoldLeft = rc.right - nFold - 1;
    for (int i = 0; i <= nFold; ++i) {
        // Cut the corner above the diagonal, draw the diagonal, fill the flap.
        for (int x = nFoldLeft + i + 1; x < rc.right; ++x) img.SetPixel(x, rc.top + i, CLR_CLEAR);
        img.SetPixel(nFoldLeft + i, rc.top + i, Opaque(CLR_BLACK));
        for (int x = nFoldLeft + 1; x < nFoldLeft + i; ++x) img.SetPixel(x, rc.top + i, Opaque(CLR_SILVER));
        img.SetPixel(nFoldLeft, rc.top + i, Opaque(CLR_BLACK));
    }
    for (int x = nFoldLeft; x < rc.right; ++x) img.SetPixel(x, rc.top + nFold, Opaque(CLR_BLACK));
}

CPixelImage DrawDocumentIcon(int nSize)
{
    CPixelImage img(nSize, nSize, CLR_CLEAR);
    const bool bLarge = nSize >= 32;
    if (bLarge) {
        DrawPage(img, CRect(4, 1, 28, 31), 6);
        DrawBoxTree(img, CRect(7, 9, 25, 28), true);
    } else {
        DrawPage(img, CRect(1, 0, 15, 16), 3);
        DrawBoxTree(img, CRect(3, 5, 13, 14), false);
    }
    return img;
}
}  // namespace

void RegisterAppIcons()
{
    static const CPixelImage s_main32 = DrawMainIcon(32), s_main16 = DrawMainIcon(16);
    static const CPixelImage s_doc32 = DrawDocumentIcon(32), s_doc16 = DrawDocumentIcon(16);
    static const AFX_ICON s_icons[] = {
        {IDR_MAINFRAME, {{32, s_main32.Pixels().data()}, {16, s_main16.Pixels().data()}}},
        {IDR_MYTESSTYPE, {{32, s_doc32.Pixels().data()}, {16, s_doc16.Pixels().data()}}},
    };
    for (const AFX_ICON& icon : s_icons) AfxRegisterIcon(&icon);
}
