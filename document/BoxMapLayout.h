// SPDX-License-Identifier: Apache-2.0
// The layout of the box map: each box of a subtree as a rectangle with its
// type in a label at the top-left corner, the children side by side or stacked
// inside it. The layout reports every box, parents before children and
// siblings in list order, to a sink: the view draws from it, the dump tool
// lists it. Iterative, so any depth lays out. A box whose rectangle comes out
// empty or inverted (no room left for it) is not reported, nor anything inside
// it, and each child is kept inside its parent's outline.
#pragma once
#include <cstdint>

#include "framework/Geometry.h"
#include "framework/String.h"

class CBox;
class CDC;

// One box as the layout places it.
struct BOXMAP_BOX {
    const CBox* pBox;
    int nDepth;              // 0 for the box the layout starts from
    int32_t nIndex;          // index among its parent's children (0 for the first box)
    CRect rcBox;             // the box's rectangle: never empty, inside its parent's outline
    CRect rcLabel;           // where the type text stands, as measured
    const CString* pstrLabel;   // the type text as shown
};

class CBoxMapSink {
public:
    virtual void OnBox(const BOXMAP_BOX& box) = 0;

protected:
    ~CBoxMapSink() = default;
};

// The frame drawn around a label: one unit larger on every side.
CRect LabelFrameOf(const CRect& rcLabel);

// Lays out pBox and its subtree into rc (null reports nothing). Labels are
// measured with pDC's current font, each type once.
void LayOutBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, CBoxMapSink& sink);
