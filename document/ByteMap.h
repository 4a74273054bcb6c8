// SPDX-License-Identifier: Apache-2.0
// The byte map drawn, from its layout (ByteMapLayout.h): each box an outline
// with its label in a strip at the top where it fits, and inside it its parts
// filled by kind: the header, the payload, gaps, trailing bytes, and runs of
// children too small to draw. Damaged boxes have a red outline, as in the
// specified picture; marked boxes (BOXMAP_MARK) their own colours.
#pragma once
#include "document/BoxMap.h"

// The fill of each kind of part.
COLORREF ByteMapPartColour(EBytePart ePart);

void DrawByteMap(CDC* pDC, const CBox* pBox, const CRect& rc, const BOXMAP_OPTIONS& options);
