// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/SampleSizeBox.h"

#include <new>
#include <vector>

#include "boxmodel/ByteSource.h"
#include "boxmodel/PayloadBounds.h"
#include "boxmodel/SampleInfo.h"

// Reads one sample size box into the shared record: the old group is reset first, and only a
// common size of 0 leads on to a table of one size per sample, filled locally and then moved in.
int32_t CSampleSizeBox::Parse(CByteSource* pSource, CSampleInfo* pInfo)
{
    CFullBox::Parse(pSource, pInfo);
    int32_t nSampleSize = pSource->ReadInt32BE();
    int32_t nSampleCount = pSource->ReadInt32BE();
    if (pInfo) pInfo->ResetSampleSizes(nSampleSize, nSampleCount);
    if (nSampleSize != 0) return 12;

    // The 20 is 8 bytes of header, then 4 each for version with flags, size and count.
    int32_t nEntries = CountEntriesInBox(this, pSource, 20, 4, nSampleCount);
    if (pInfo && nEntries > 0) {
        std::vector<int32_t> arr = AllocateTable<int32_t>(nEntries);
        if (arr.empty()) {
            pInfo->NoteDroppedTable();
        } else {
            size_t i = 0;
            ReadEntries(pSource, nEntries, 4, [&](const unsigned char* b) { arr[i++] = DecodeInt32BE(b); });
            pInfo->SetSampleSizeTable(std::move(arr));
        }
    }
    return TableResult(12, 4, nSampleCount);
}
