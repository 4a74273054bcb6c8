// SPDX-License-Identifier: Apache-2.0
// The box map drawn: the picture of a box tree as nested, labelled rectangles,
// from the one layout (BoxMapLayout.h). The view paints it, prints it, and the
// dump tool renders it.
#pragma once
#include <cstdint>

#include "framework/DC.h"
#include "framework/Geometry.h"
#include "framework/String.h"

class CBox;

// "This File has %d boxes", "This File has 1 box", "This File has none box".
CString FormatBoxCountCaption(int32_t nBoxCount);

// Drawing of the box map.
struct BOXMAP_OPTIONS {
    // Leave out the drawing (not the layout) of what cannot change a pixel
    // inside the surface's clip box: boxes wholly outside it, a box that would
    // repeat the one drawn just before it, and a box that covers the whole
    // clip box with nothing but its fill when that fill already covers it. A
    // screen paint sets it; a listing does not.
    bool bSkipInvisible = false;
};

// Draws pBox and its subtree into rc (null draws nothing): each box a rectangle
// with its type in a frame at the top-left corner, children side by side or
// stacked inside it.
void DrawBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, const BOXMAP_OPTIONS& options);

// The whole picture: flood fill from (0, 0), the caption at the top-left corner,
// then pBox drawn into rcArea.
void DrawBoxPicture(CDC* pDC, int32_t nBoxCount, const CBox* pBox, const CRect& rcArea,
                    const BOXMAP_OPTIONS& options);
