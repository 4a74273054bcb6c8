// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/fields/ItemLocation.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/ByteReader.h"

namespace {

// A null box is simply not of the type, which lets LocateItemBytes test a chain of parents without
// checking each pointer. The type is four raw bytes without a terminator, hence memcmp.
bool IsBoxType(const CBox* p, const char* pszType)
{
    return p && std::memcmp(p->GetTypeBytes(), pszType, 4) == 0;
}

// Looks at direct children only and returns the first match; a null parent has none.
const CBox* FindChildOfType(const CBox* pParent, const char* pszType)
{
    for (const CBox* p = pParent ? pParent->GetFirstChild() : nullptr; p; p = p->GetNextSibling())
        if (IsBoxType(p, pszType)) return p;
    return nullptr;
}

// a + b, kept at the top of the range instead of wrapping.
int64_t AddClamped(int64_t a, uint64_t b)
{
    // INT64_MAX - a is worked out only once a is known not to be negative, so it cannot overflow.
    // LocateItemBytes drops a start clamped this way, as it is not below the end of the data.
    if (a < 0 || b > (uint64_t)(INT64_MAX - a)) return INT64_MAX;
    return a + (int64_t)b;
}

}  // namespace

bool ReadItemLocation(CFieldCursor& cur, const ITEM_LOCATION_LAYOUT& layout, ITEM_LOCATION& item)
{
    // Callers reuse one object for item after item, so the extents of the previous item have to go
    // first.
    item = ITEM_LOCATION();
    item.nAt = cur.GetPos();
    // A width of 0 means the field is not in the file: it reads as 0 and counts as a success.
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
    // FindItemLocation fills in the index size for any version, but in version 0 those bits are
    // reserved, so they are ignored here.
    const int nIndexSize = layout.nVersion >= 1 ? layout.nIndexSize : 0;
    for (uint64_t i = 0; i < item.nExtentCount; ++i) {
        ITEM_EXTENT e{0, 0, 0};
        if (!Read(nIndexSize, e.nIndex) || !Read(layout.nOffsetSize, e.nOffset) || !Read(layout.nLengthSize, e.nLength))
            return false;
        // Extents beyond the limit are still read, as the cursor has to reach the next item.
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
    // The first item with the ID wins, and an item that does not fit ends the search. *pLocation
    // is written only on a match.
    for (uint64_t i = 0; i < nCount && ReadItemLocation(cur, layout, item); ++i) {
        if (item.nItemId == nItemId) {
            *pLocation = item;
            return true;
        }
    }
    return false;
}

bool LocateItemBytes(const CBox* pInfe, CByteReader* pReader, uint64_t nItemId, std::vector<ITEM_BYTES>* pExtents)
{
    // Cleared before any test, so the list is empty whenever the result is false.
    pExtents->clear();
    const CBox* pIinf = pInfe ? pInfe->GetParent() : nullptr;
    const CBox* pMeta = pIinf ? pIinf->GetParent() : nullptr;
    if (!pReader || !IsBoxType(pInfe, "infe") || !IsBoxType(pIinf, "iinf") || !IsBoxType(pMeta, "meta")) return false;
    const CBox* pIloc = FindChildOfType(pMeta, "iloc");
    ITEM_LOCATION item;
    if (!pIloc || !FindItemLocation(pReader, pIloc->GetOffset64(), pIloc->GetSize64(), pIloc->GetHeaderSize(), nItemId,
                                    &item))
        return false;
    if (item.nDataReferenceIndex != 0) return false;   // in another file
    int64_t nBase = 0, nEnd = pReader->GetSize();
    if (item.nConstructionMethod == 1) {
        const CBox* pIdat = FindChildOfType(pMeta, "idat");
        if (!pIdat) return false;
        nBase = pIdat->GetOffset64() + pIdat->GetHeaderSize();
        // The data ends with the idat box or with the file, whichever comes first, as a declared
        // size can run past the file.
        nEnd = std::min(nEnd, AddClamped(pIdat->GetOffset64(), (uint64_t)pIdat->GetSize64()));
    } else if (item.nConstructionMethod != 0) {
        return false;   // made of another item's bytes
    }
    for (const ITEM_EXTENT& e : item.arrExtents) {
        // An idat box at 1000 with a header of 8 and a size of 108 has data from 1008 to 1108. An
        // extent with offset 20, base offset 0 and length 0 then starts at 1028 and runs 80 bytes
        // to the end.
        int64_t nStart = AddClamped(AddClamped(nBase, item.nBaseOffset), e.nOffset);
        // An extent that starts at or past the end is left out while later ones are still tried.
        // Those kept are therefore at least one byte long, but may be fewer than the item's
        // extents.
        if (nStart >= nEnd) continue;
        int64_t nStop = e.nLength == 0 ? nEnd : std::min(nEnd, AddClamped(nStart, e.nLength));
        pExtents->push_back(ITEM_BYTES{nStart, nStop - nStart});
    }
    return !pExtents->empty();
}
