// SPDX-License-Identifier: Apache-2.0
#include "tools/dump/FieldsText.h"

#include <cinttypes>
#include <vector>

#include "boxmodel/AudioSampleEntry.h"
#include "boxmodel/Box.h"
#include "boxmodel/fields/FieldText.h"
#include "boxmodel/FullBox.h"
#include "boxmodel/SampleInfo.h"

namespace {

// Entries shown per table; the rest are summed up by "...".
constexpr size_t kShownEntries = 5;

// " stored N:" and the first entries, each written by write.
template <class T, class Write>
std::string DescribeTable(const std::vector<T>& arr, Write write)
{
    // This count is the length of the vector itself, whereas sample_count, entry_count and
    // chunk_count come from getters of their own, so the output shows both.
    std::string s = FormatText(" stored %zu", arr.size());
    // An empty table gives " stored 0" with no colon, since no entries follow.
    if (arr.empty()) return s;
    s += ':';
    for (size_t i = 0; i < arr.size() && i < kShownEntries; ++i) s += ' ' + write(arr[i]);
    // Five entries are listed without the dots; a table of six shows five and then "...".
    if (arr.size() > kShownEntries) s += " ...";
    return s;
}

}  // namespace

std::string DescribeBoxFields(const CBox* pBox)
{
    // A dynamic_cast of a null pointer gives null, so a null pBox passes both tests and ends at
    // the empty string.
    if (const CFullBox* p = dynamic_cast<const CFullBox*>(pBox))
        return FormatText("version %u flags 0x%06" PRIx32, (unsigned)p->GetVersion(), p->GetFlags());
    if (const CAudioSampleEntry* p = dynamic_cast<const CAudioSampleEntry*>(pBox))
        return FormatText("data_reference_index %u sample_rate %u", (unsigned)p->GetDataReferenceIndex(),
                      (unsigned)p->GetSampleRate());
    return std::string();
}

std::string DescribeSampleInfo(const CSampleInfo* pInfo)
{
    if (!pInfo) return "no sample table record";
    // DescribeTable starts its text with a space, so each table continues the line of its count;
    // the line breaks come from the "\n" that opens each later group, and the text ends without
    // one.
    std::string s = FormatText("sample_size %" PRId32 " sample_count %" PRId32, pInfo->GetSampleSize(),
                           pInfo->GetSampleCount());
    s += DescribeTable(pInfo->GetSampleSizeTable(), [](int32_t n) { return FormatText("%" PRId32, n); });
    s += FormatText("\nsample_to_chunk entry_count %" PRId32, pInfo->GetSampleToChunkCount());
    s += DescribeTable(pInfo->GetSampleToChunkTable(), [](const CSampleToChunkEntry& e) {
        return FormatText("(%" PRId32 " %" PRId32 " %" PRId32 ")", e.m_nFirstChunk, e.m_nSamplesPerChunk,
                      e.m_nSampleDescriptionIndex);
    });
    s += FormatText("\nchunk_count %" PRId32, pInfo->GetChunkCount());
    s += DescribeTable(pInfo->GetChunkOffsetTable(), [](uint32_t n) { return FormatText("%" PRIu32, n); });
    // A record without visual information still gets its line, "visual none", so the text has four
    // lines for every non-null record.
    if (const CVisualInfo* pVisual = pInfo->FindVisualInfo())
        s += FormatText("\nvisual data_reference_index %" PRId32 " width %" PRId32 " height %" PRId32,
                    pVisual->GetDataReferenceIndex(), pVisual->GetWidth(), pVisual->GetHeight());
    else
        s += "\nvisual none";
    return s;
}
