#include "SampleToChunkBox.h"

#include <new>
#include <vector>

#include "ByteSource.h"
#include "PayloadBounds.h"
#include "SampleInfo.h"

int32_t CSampleToChunkBox::Parse(CByteSource* pSource, CSampleInfo* pInfo)
{
    CFullBox::Parse(pSource, pInfo);
    int32_t nEntryCount = pSource->ReadInt32BE();
    if (pInfo) pInfo->ResetSampleToChunk(nEntryCount);

    int32_t nEntries = CountEntriesInBox(this, pSource, 16, 12, nEntryCount);
    if (pInfo && nEntries > 0) {
        std::vector<CSampleToChunkEntry> arr;
        try {
            arr.resize((size_t)nEntries);
        } catch (const std::bad_alloc&) {
            arr.clear();   // the count stays; no table
        }
        if (!arr.empty()) {
            for (CSampleToChunkEntry& e : arr) {
                e.m_nFirstChunk = pSource->ReadInt32BE();
                e.m_nSamplesPerChunk = pSource->ReadInt32BE();
                e.m_nSampleDescriptionIndex = pSource->ReadInt32BE();
            }
            pInfo->SetSampleToChunkTable(std::move(arr));
        }
    }
    return TableResult(8, 12, nEntryCount);
}
