// SPDX-License-Identifier: Apache-2.0
// Bounds for the tables of the sample table boxes. Counts come from the file
// and may claim far more entries than the box holds; tables are sized and read
// only for the entries that lie inside the box and the file.
#pragma once
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>
#include <cstdint>

#include "boxmodel/Box.h"
#include "boxmodel/ByteSource.h"

// Seeks to nRelative bytes after the box's first byte. Positions past the
// 32-bit range hold no data; they are clamped rather than wrapped.
inline void SeekInBox(CByteSource* pSource, const CBox* pBox, int64_t nRelative)
{
    int64_t nPos = (int64_t)pBox->GetOffset() + nRelative;
    pSource->SeekTo((int32_t)std::min<int64_t>(std::max<int64_t>(nPos, 0), INT32_MAX));
}

// A count read from the file gives entries only when it is positive.
inline bool IsUsableCount(int32_t nCount) { return nCount > 0; }

// How many of nCount entries of nEntrySize bytes, from nTableStart bytes after
// the box's first byte, end inside both the box and the file. Never negative.
inline int32_t CountEntriesInBox(const CBox* pBox, CByteSource* pSource, int32_t nTableStart, int32_t nEntrySize,
                                 int32_t nCount)
{
    if (!IsUsableCount(nCount) || nEntrySize <= 0) return 0;
    int64_t nBoxEnd = (int64_t)pBox->GetOffset() + pBox->GetSize();
    int64_t nFileEnd = std::max<int64_t>(0, pSource->GetLength());
    int64_t nStart = (int64_t)pBox->GetOffset() + nTableStart;
    int64_t nRoom = std::min(nBoxEnd, nFileEnd) - nStart;
    if (nRoom <= 0) return 0;
    return (int32_t)std::min<int64_t>(nCount, nRoom / nEntrySize);
}

// A table of nEntries values, or an empty one when it cannot be allocated:
// the record then keeps its count and no table.
template <class T>
std::vector<T> AllocateTable(int32_t nEntries)
{
    std::vector<T> table;
    try {
        table.resize((size_t)nEntries);
    } catch (const std::bad_alloc&) {
        table.clear();
    }
    return table;
}

// A Parse result computed wide: a sum past the 32-bit range stays at the top
// of it instead of wrapping back inside the box.
inline int32_t SaturateResult(int64_t nResult)
{
    if (nResult > INT32_MAX) return INT32_MAX;
    if (nResult < 0) return 0;
    return (int32_t)nResult;
}

// The result of a table box: nFixed, plus nEntrySize per entry of a usable count.
inline int32_t TableResult(int32_t nFixed, int32_t nEntrySize, int32_t nCount)
{
    return IsUsableCount(nCount) ? SaturateResult((int64_t)nFixed + (int64_t)nEntrySize * nCount) : nFixed;
}

// Reads nEntries entries of nEntrySize bytes from the current position and
// hands each entry's bytes to take(const unsigned char*). Tables can hold
// millions of entries, so they are read in blocks rather than value by value;
// bytes the source does not deliver read as zero (ReadBytes fills them).
template <class Take>
void ReadEntries(CByteSource* pSource, int32_t nEntries, int32_t nEntrySize, Take take)
{
    if (nEntries <= 0 || nEntrySize <= 0) return;
    const int32_t nPerBlock = std::max<int32_t>(1, 65536 / nEntrySize);
    std::vector<unsigned char> buf((size_t)std::min(nEntries, nPerBlock) * (size_t)nEntrySize);
    for (int32_t nDone = 0; nDone < nEntries;) {
        int32_t n = std::min(nEntries - nDone, nPerBlock);
        uint32_t nWant = (uint32_t)n * (uint32_t)nEntrySize;
        pSource->ReadBytes(buf.data(), nWant);
        for (int32_t i = 0; i < n; ++i) take(buf.data() + (size_t)i * (size_t)nEntrySize);
        nDone += n;
    }
}
