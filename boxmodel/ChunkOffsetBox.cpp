// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/ChunkOffsetBox.h"

#include <cstring>
#include <vector>

#include "boxmodel/ByteSource.h"
#include "boxmodel/PayloadBounds.h"
#include "boxmodel/SampleInfo.h"

// Records the chunk count, then as many offsets as the box and the file really hold. The claimed
// count reaches the record before the table is bounded or allocated, so a failed allocation leaves
// a count with no table.
int32_t CChunkOffsetBox::Parse(CByteSource* pSource, CSampleInfo* pInfo)
{
    CFullBox::Parse(pSource, pInfo);
    int32_t nChunkCount = pSource->ReadInt32BE();
    if (pInfo) pInfo->ResetChunkOffsets(nChunkCount);

    bool bShort = std::strcmp(GetType(), "stco") == 0;
    bool bLong = std::strcmp(GetType(), "co64") == 0;
    if (!bShort && !bLong) return 8;
    int32_t nEntrySize = bShort ? 4 : 8;

    int32_t nEntries = CountEntriesInBox(this, pSource, 16, nEntrySize, nChunkCount);
    if (pInfo && nEntries > 0) {
        std::vector<uint32_t> arr = AllocateTable<uint32_t>(nEntries);
        if (arr.empty()) {
            pInfo->NoteDroppedTable();
        } else {
            // co64: only the low half of each 8-byte entry is taken; offsets of
            // 4 GiB or more keep their low 32 bits.
            const int nLow = bLong ? 4 : 0;
            size_t i = 0;
            ReadEntries(pSource, nEntries, nEntrySize,
                        [&](const unsigned char* b) { arr[i++] = (uint32_t)DecodeInt32BE(b + nLow); });
            pInfo->SetChunkOffsetTable(std::move(arr));
        }
    }
    // The result follows the claimed count, not nEntries: 3 chunks give 8 + 3 * 4 = 20 for stco
    // and 8 + 3 * 8 = 32 for co64.
    return TableResult(8, nEntrySize, nChunkCount);
}
