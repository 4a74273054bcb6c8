// SPDX-License-Identifier: Apache-2.0
// tessery-dump --diff: what differs between two files' trees, a line each,
// tab-separated below a header line:
//
//   change  path  type  offset_a  offset_b  what
//
// change is added, removed or changed; path the type path from the root
// (moov/trak[1]/mdia) in the file that has the box; offset_a and offset_b
// where it lies in each file ("-" where it is not); what, for a changed box,
// the values that differ ("size 1000 -> 1200; timescale 1000 -> 600"), for
// an added or removed one its size and the boxes inside it.
#pragma once
#include <cstdint>
#include <cstdio>

#include "boxmodel/diff/BoxDiff.h"

// Returns how many differences there were.
int64_t WriteDiff(std::FILE* pOut, const BOX_DIFF_SIDE& a, const BOX_DIFF_SIDE& b);
