// The box map: the picture of a box tree as nested, labelled rectangles.
// The view paints it and the dump tool renders and lists it, through this one
// layout code.
#pragma once
#include <cstdint>

#include "DC.h"
#include "Geometry.h"
#include "String.h"

class CBox;

// "This File has %d boxes", "This File has 1 box", "This File has none box".
CString FormatBoxCountCaption(int32_t nBoxCount);

// Drawing of the box map.
struct BOXMAP_OPTIONS {
    // Leave out the drawing (not the layout) of boxes wholly outside the
    // surface's clip box, and of a box that would repeat, pixel for pixel,
    // the box drawn just before it. A screen paint sets it; a listing does not.
    bool bSkipInvisible = false;
};

// Draws pBox and its subtree into rc (null draws nothing): each box a rectangle
// with its type in a frame at the top-left corner, children side by side or
// stacked inside it. Iterative, so any depth draws.
void DrawBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, const BOXMAP_OPTIONS& options);

// The whole picture: flood fill from (0, 0), the caption at the top-left corner,
// then pBox drawn into rcArea.
void DrawBoxPicture(CDC* pDC, int32_t nBoxCount, const CBox* pBox, const CRect& rcArea,
                    const BOXMAP_OPTIONS& options);
