// SPDX-License-Identifier: Apache-2.0
// ForEachEntry (CheckContext.h): a table read in large blocks, once.
#pragma once
#include <algorithm>
#include <vector>

#include "boxmodel/ByteReader.h"

// Reads a table block by block and hands each whole entry to f. The declared count is first cut to
// the entries that fit before nEnd, so a damaged count cannot enlarge the buffer or the loop: 80
// bytes of 8-byte entries give at most 10.
template <class F>
uint64_t ForEachEntry(CByteReader* pReader, int64_t nStart, int64_t nEnd, uint32_t nEntrySize, uint64_t nCount, F f)
{
    if (nEntrySize == 0 || nEnd <= nStart) return 0;
    uint64_t nRoom = (uint64_t)(nEnd - nStart) / nEntrySize;
    uint64_t nHave = std::min(nCount, nRoom);
    // With 8-byte entries a block holds 8192; an entry above 64 KB still gets a block of one.
    const uint64_t nBlockEntries = std::max<uint64_t>(1, (64 * 1024) / nEntrySize);
    std::vector<unsigned char> block((size_t)(std::min(nHave, nBlockEntries) * nEntrySize));
    uint64_t i = 0;
    while (i < nHave) {
        uint64_t n = std::min(nBlockEntries, nHave - i);
        uint32_t nBytes = (uint32_t)(n * nEntrySize);
        uint32_t nGot = pReader->ReadAt(nStart + (int64_t)(i * nEntrySize), block.data(), nBytes);
        uint64_t nWhole = nGot / nEntrySize;
        // The entry at which f stops is included in the returned count.
        for (uint64_t j = 0; j < nWhole; ++j)
            if (!f(block.data() + j * nEntrySize, i + j)) return i + j + 1;
        if (nWhole < n) return i + nWhole;   // the file ended early
        i += n;
    }
    return nHave;
}
