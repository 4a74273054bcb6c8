#include "FieldsText.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "AudioSampleEntry.h"
#include "Box.h"
#include "FullBox.h"
#include "SampleInfo.h"

namespace {

// Entries shown per table; the rest are summed up by "...".
constexpr size_t kShownEntries = 5;

std::string Format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* pszFormat, ...)
{
    char buf[160];
    va_list args;
    va_start(args, pszFormat);
    int n = std::vsnprintf(buf, sizeof buf, pszFormat, args);
    va_end(args);
    if (n < 0) return std::string();
    return std::string(buf, (size_t)n < sizeof buf ? (size_t)n : sizeof buf - 1);
}

// " stored N:" and the first entries, each written by write.
template <class T, class Write>
std::string DescribeTable(const std::vector<T>& arr, Write write)
{
    std::string s = Format(" stored %zu", arr.size());
    if (arr.empty()) return s;
    s += ':';
    for (size_t i = 0; i < arr.size() && i < kShownEntries; ++i) s += ' ' + write(arr[i]);
    if (arr.size() > kShownEntries) s += " ...";
    return s;
}

}  // namespace

std::string DescribeBoxFields(const CBox* pBox)
{
    if (const CFullBox* p = dynamic_cast<const CFullBox*>(pBox))
        return Format("version %u flags 0x%06" PRIx32, (unsigned)p->GetVersion(), p->GetFlags());
    if (const CAudioSampleEntry* p = dynamic_cast<const CAudioSampleEntry*>(pBox))
        return Format("data_reference_index %u sample_rate %u", (unsigned)p->GetDataReferenceIndex(),
                      (unsigned)p->GetSampleRate());
    return std::string();
}

std::string DescribeSampleInfo(const CSampleInfo* pInfo)
{
    if (!pInfo) return "no sample table record";
    std::string s = Format("sample_size %" PRId32 " sample_count %" PRId32, pInfo->GetSampleSize(),
                           pInfo->GetSampleCount());
    s += DescribeTable(pInfo->GetSampleSizeTable(), [](int32_t n) { return Format("%" PRId32, n); });
    s += Format("\nsample_to_chunk entry_count %" PRId32, pInfo->GetSampleToChunkCount());
    s += DescribeTable(pInfo->GetSampleToChunkTable(), [](const CSampleToChunkEntry& e) {
        return Format("(%" PRId32 " %" PRId32 " %" PRId32 ")", e.m_nFirstChunk, e.m_nSamplesPerChunk,
                      e.m_nSampleDescriptionIndex);
    });
    s += Format("\nchunk_count %" PRId32, pInfo->GetChunkCount());
    s += DescribeTable(pInfo->GetChunkOffsetTable(), [](uint32_t n) { return Format("%" PRIu32, n); });
    if (const CVisualInfo* pVisual = pInfo->FindVisualInfo())
        s += Format("\nvisual data_reference_index %" PRId32 " width %" PRId32 " height %" PRId32,
                    pVisual->GetDataReferenceIndex(), pVisual->GetWidth(), pVisual->GetHeight());
    else
        s += "\nvisual none";
    return s;
}
