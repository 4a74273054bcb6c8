// SPDX-License-Identifier: Apache-2.0
// The byte map: a box's area in proportion to its bytes, in file order.
//
// Inside its outline a box shows its label in a strip at the top, when the
// label fits, and below it its bytes as parts in file order: the header, the
// payload before the first child (all of a leaf's payload), each child with
// the gap before it, and the bytes after the last child. The parts flow in
// rows, left to right and top to bottom; a row takes parts while that keeps
// them nearer to squares (so a row is one strip of an ordered squarified
// treemap), and every part's area is its share of the box's bytes. A child
// too small to be drawn (kByteMapMinBox) joins the children beside it in a
// Dense part. The root stands for the whole file: no header, its bytes from 0
// to the file's length. Children that overlap or run past their parent are
// cut to the bytes that are theirs alone.
//
// The cost follows what shows: a box is looked into only when it is drawn,
// and only the parts of one row of each open box are kept at a time.
#pragma once
#include "document/BoxMapLayout.h"

// A box narrower or lower than this is not drawn on its own.
constexpr int kByteMapMinBox = 4;
// The label stands this far from the outline's left edge.
constexpr int kByteMapLabelIndent = 3;

// The strip of a box's label (empty when the label did not fit).
CRect ByteMapLabelStripOf(const BOXMAP_BOX& box);

void LayOutByteMap(CDC* pDC, const CBox* pBox, const CRect& rc, CBoxMapSink& sink, const CRect* pVisible);
