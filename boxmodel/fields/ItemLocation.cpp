// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/fields/ItemLocation.h"

bool ReadItemLocation(CFieldCursor& cur, const ITEM_LOCATION_LAYOUT& layout, ITEM_LOCATION& item)
{
    item = ITEM_LOCATION();
    item.nAt = cur.GetPos();
    auto Read = [&](int nBytes, uint64_t& n) {
        n = 0;
        return nBytes == 0 || cur.ReadUnsigned(nBytes, n);
    };
    uint64_t nMethod = 0;
    if (!Read(layout.nVersion < 2 ? 2 : 4, item.nItemId)) return false;
    if (layout.nVersion >= 1 && !Read(2, nMethod)) return false;
    item.nConstructionMethod = (unsigned)(nMethod & 0xf);
    if (!Read(2, item.nDataReferenceIndex) || !Read(layout.nBaseOffsetSize, item.nBaseOffset) ||
        !Read(2, item.nExtentCount))
        return false;
    const int nIndexSize = layout.nVersion >= 1 ? layout.nIndexSize : 0;
    for (uint64_t i = 0; i < item.nExtentCount; ++i) {
        ITEM_EXTENT e{0, 0, 0};
        if (!Read(nIndexSize, e.nIndex) || !Read(layout.nOffsetSize, e.nOffset) || !Read(layout.nLengthSize, e.nLength))
            return false;
        if (item.arrExtents.size() < kMaxExtentsRead) item.arrExtents.push_back(e);
        // Extents of no bytes at all could count on without end.
        if (nIndexSize + layout.nOffsetSize + layout.nLengthSize == 0) break;
    }
    item.nSize = cur.GetPos() - item.nAt;
    return true;
}

bool FindItemLocation(CByteReader* pReader, int64_t nOffset, int64_t nSize, int nHeaderSize, uint64_t nItemId,
                      ITEM_LOCATION* pLocation)
{
    CFieldCursor cur(pReader, nOffset + nHeaderSize, nOffset + nSize);
    uint64_t nVersion = 0, nSizes = 0, nCount = 0;
    if (!cur.ReadUnsigned(1, nVersion) || nVersion > 2 || !cur.Skip(3) || !cur.ReadUnsigned(2, nSizes)) return false;
    ITEM_LOCATION_LAYOUT layout;
    layout.nVersion = (unsigned)nVersion;
    layout.nOffsetSize = (int)(nSizes >> 12);
    layout.nLengthSize = (int)((nSizes >> 8) & 0xf);
    layout.nBaseOffsetSize = (int)((nSizes >> 4) & 0xf);
    layout.nIndexSize = (int)(nSizes & 0xf);
    for (int n : {layout.nOffsetSize, layout.nLengthSize, layout.nBaseOffsetSize, layout.nIndexSize})
        if (n > 8) return false;
    if (!cur.ReadUnsigned(nVersion < 2 ? 2 : 4, nCount)) return false;
    ITEM_LOCATION item;
    for (uint64_t i = 0; i < nCount && ReadItemLocation(cur, layout, item); ++i) {
        if (item.nItemId == nItemId) {
            *pLocation = item;
            return true;
        }
    }
    return false;
}
