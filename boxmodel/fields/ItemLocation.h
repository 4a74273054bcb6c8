// SPDX-License-Identifier: Apache-2.0
// The item locations of an iloc box: each item's extents, read in bounds.
// The details of an item show where its bytes lie.
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/fields/FieldCursor.h"

class CBox;

struct ITEM_EXTENT {
    uint64_t nIndex;    // extent_index; 0 when the box has none
    uint64_t nOffset;   // extent_offset, before the base offset is added
    uint64_t nLength;   // 0: the rest of the data
};

struct ITEM_LOCATION {
    uint64_t nItemId = 0;
    unsigned nConstructionMethod = 0;   // 0 file offsets, 1 inside the idat box, 2 inside another item
    uint64_t nDataReferenceIndex = 0;
    uint64_t nBaseOffset = 0;
    uint64_t nExtentCount = 0;          // as declared
    std::vector<ITEM_EXTENT> arrExtents;   // as many as were read (see kMaxExtentsRead)
    int64_t nAt = 0;                    // the item's first byte in the file, and its length
    int64_t nSize = 0;
};

// The layout of the items of an iloc box, from its fields after version and
// flags.
struct ITEM_LOCATION_LAYOUT {
    unsigned nVersion = 0;
    int nOffsetSize = 0, nLengthSize = 0, nBaseOffsetSize = 0, nIndexSize = 0;
};

// Extents kept per item; the rest are counted, not kept.
constexpr size_t kMaxExtentsRead = 64;

// The next item of the table at cur; false (and cur at its end) when it does
// not fit. Reading stays in proportion to the bytes of the box.
bool ReadItemLocation(CFieldCursor& cur, const ITEM_LOCATION_LAYOUT& layout, ITEM_LOCATION& item);

// Reads the iloc box [nOffset, nOffset + nSize) (header of nHeaderSize) and
// returns the location of nItemId; false when the box has none for it.
bool FindItemLocation(CByteReader* pReader, int64_t nOffset, int64_t nSize, int nHeaderSize, uint64_t nItemId,
                      ITEM_LOCATION* pLocation);

// Where the bytes of an item lie in the file: each extent as an offset and a
// length, the base offset added and an extent of length 0 taken to the end of
// its data.
struct ITEM_BYTES {
    int64_t nOffset;
    int64_t nLength;
};

// The extents of the item that the infe box pInfe describes (item nItemId),
// from the iloc box of the same meta box: in this file (construction method
// 0, data reference 0) or in its idat box (1). False when the meta box has no
// location of the item, or it lies elsewhere (another file, another item).
// At most kMaxExtentsRead extents; each is cut to the file.
bool LocateItemBytes(const CBox* pInfe, CByteReader* pReader, uint64_t nItemId, std::vector<ITEM_BYTES>* pExtents);
