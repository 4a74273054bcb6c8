// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/SampleToChunkBox.h"

#include <new>
#include <vector>

#include "boxmodel/ByteSource.h"
#include "boxmodel/PayloadBounds.h"
#include "boxmodel/SampleInfo.h"

// Reads one sample-to-chunk box into the shared record: the group is reset to the declared count,
// then the entries that fit are decoded into a local table, which is moved in once full.
int32_t CSampleToChunkBox::Parse(CByteSource* pSource, CSampleInfo* pInfo)
{
    CFullBox::Parse(pSource, pInfo);
    int32_t nEntryCount = pSource->ReadInt32BE();
    if (pInfo) pInfo->ResetSampleToChunk(nEntryCount);

    int32_t nEntries = CountEntriesInBox(this, pSource, 16, 12, nEntryCount);
    if (pInfo && nEntries > 0) {
        std::vector<CSampleToChunkEntry> arr = AllocateTable<CSampleToChunkEntry>(nEntries);
        // nEntries is above 0 here, so an empty vector means the allocation failed, not that the
        // box had no entries.
        if (arr.empty()) {
            pInfo->NoteDroppedTable();
        } else {
            size_t i = 0;
            ReadEntries(pSource, nEntries, 12, [&](const unsigned char* b) {
                CSampleToChunkEntry& e = arr[i++];
                e.m_nFirstChunk = DecodeInt32BE(b);
                e.m_nSamplesPerChunk = DecodeInt32BE(b + 4);
                e.m_nSampleDescriptionIndex = DecodeInt32BE(b + 8);
            });
            pInfo->SetSampleToChunkTable(std::move(arr));
        }
    }
    return TableResult(8, 12, nEntryCount);
}
