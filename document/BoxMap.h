// SPDX-License-Identifier: Apache-2.0
// The box map drawn: the picture of a box tree as nested, labelled rectangles,
// from the one layout (BoxMapLayout.h). The view paints it, prints it, and the
// dump tool renders it.
#pragma once
#include <cstdint>

#include "document/BoxMapLayout.h"
#include "framework/DC.h"
#include "framework/Geometry.h"
#include "framework/String.h"

class CBox;

// How the byte map sets a box apart (a difference, the chosen box).
struct BOXMAP_MARK {
    COLORREF crOutline = CLR_INVALID;   // its outline in this colour
    COLORREF crFill = CLR_INVALID;      // its parts in this colour, its label strip lighter
    bool bInherited = false;            // and the parts of every box below it
    bool bRing = false;                 // a ring of crOutline around it, drawn over all
};

class CBoxMapMarks {
public:
    // False when pBox is drawn as it is.
    virtual bool GetMark(const CBox* pBox, BOXMAP_MARK* pMark) const = 0;

protected:
    ~CBoxMapMarks() = default;
};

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
    // The specified picture, or the byte map.
    EBoxMapKind eKind = EBoxMapKind::Nested;
    // The byte map: boxes set apart; null for none.
    const CBoxMapMarks* pMarks = nullptr;
};

// Draws pBox and its subtree into rc (null draws nothing): each box a rectangle
// with its type in a frame at the top-left corner, children side by side or
// stacked inside it; or, for the byte map (options.eKind), each box by its
// bytes (ByteMap.h).
void DrawBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, const BOXMAP_OPTIONS& options);

// The whole picture: flood fill from (0, 0), the caption at the top-left corner,
// then pBox drawn into rcArea.
void DrawBoxPicture(CDC* pDC, int32_t nBoxCount, const CBox* pBox, const CRect& rcArea,
                    const BOXMAP_OPTIONS& options);
