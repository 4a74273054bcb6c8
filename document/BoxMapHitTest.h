// SPDX-License-Identifier: Apache-2.0
// What lies under a point of a box map: the box drawn topmost there, as the
// picture's own layout places it, and in the byte map the part of its bytes;
// and the tip that tells of it.
#pragma once
#include <cstdint>

#include "document/BoxMapLayout.h"
#include "framework/Geometry.h"
#include "framework/String.h"

class CBox;
class CDC;

struct BOXMAP_HIT {
    const CBox* pBox = nullptr;   // null: no box there
    CRect rcBox;
    CRect rcHold;                 // around the point, where the same is hit (a tip holds there)
    bool bPart = false;           // the byte map: the point lies in one of pBox's parts
    BOXMAP_PART part{};
};

// The picture of pBox laid out into rc, measured with pDC's font, at pt. Only
// the boxes over pt are laid out.
BOXMAP_HIT HitTestBoxMap(CDC* pDC, const CBox* pBox, const CRect& rc, CPoint pt, EBoxMapKind eKind);

// The tip of what was hit: the type, the path, the offset and size, the share
// of a file of nFileLength bytes, and in the byte map what the bytes under the
// mouse are. Lines apart by '\n'; empty when nothing was hit.
CString DescribeBoxTip(const BOXMAP_HIT& hit, int64_t nFileLength);
