// SPDX-License-Identifier: Apache-2.0
// The layouts of the box map, reported to a sink: the view draws from them,
// prints them and the dump tool lists and renders them. Two pictures:
//
// - Nested: each box of a subtree as a rectangle with its type in a label at
//   the top-left corner, the children side by side or stacked inside it,
//   sharing the room by count.
// - Bytes: each box's area in proportion to its bytes, in file order (rows
//   of parts, left to right and top to bottom), nested: inside a box stand its
//   header bytes, the payload before its children, the children, the gaps
//   between them and the bytes after the last one (ByteMapLayout.h).
//
// Both report every box, parents before children and siblings in list order.
// Both are iterative, so any depth lays out. A box whose rectangle comes out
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
    CRect rcLabel;           // where the type text stands, as measured (empty: no room for it)
    const CString* pstrLabel;   // the type text as shown
};

// What a region inside a box of the byte map stands for.
enum class EBytePart : uint8_t {
    Header,     // the box's size and type (a largesize and usertype too)
    Payload,    // after the header, before the first child (a leaf: all of its payload)
    Gap,        // between two children, in no child
    Trailing,   // after the last child, up to the box's end
    Dense,      // children too small to be drawn one by one, side by side
};

// A region of the byte map that is not a box.
struct BOXMAP_PART {
    EBytePart ePart;
    const CBox* pBox;           // the box the bytes lie in
    int nDepth;                 // pBox's
    const CBox* pFirstChild;    // Dense: the first of its nChildren children
    int32_t nChildren;
    int64_t nOffset;            // the bytes in the file
    int64_t nBytes;
    CRect rc;                   // never empty, inside pBox's outline
};

class CBoxMapSink {
public:
    virtual void OnBox(const BOXMAP_BOX& box) = 0;
    // The byte map's regions of a box, after the box and before what lies
    // below its next sibling; the nested layout has none.
    virtual void OnPart(const BOXMAP_PART&) {}

protected:
    ~CBoxMapSink() = default;
};

enum class EBoxMapKind : uint8_t { Nested, Bytes };

struct BOXMAP_LAYOUT {
    EBoxMapKind eKind = EBoxMapKind::Nested;
    // When set, what misses this rectangle is left out, with all inside it
    // (a paint's clip box, the point under the mouse).
    const CRect* pVisible = nullptr;
};

// The frame drawn around a label: one unit larger on every side.
CRect LabelFrameOf(const CRect& rcLabel);

// Lays out pBox and its subtree into rc (null reports nothing). Labels are
// measured with pDC's current font, each type once.
void LayOutBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, CBoxMapSink& sink,
                  const BOXMAP_LAYOUT& layout = BOXMAP_LAYOUT());
