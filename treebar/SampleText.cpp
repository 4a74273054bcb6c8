// SPDX-License-Identifier: Apache-2.0
#include "treebar/SampleText.h"

#include <cinttypes>
#include <cstdlib>

#include "boxmodel/TypeText.h"

// Turns a sample's numbers, its track and its table entries into display text, with no state kept
// between calls. SampleCellText picks the text by column and leaves the seconds column to
// SecondsText, while the track and source names take their four type bytes through TypeBytesText.
CString TypeBytesText(const char* type) { return CString(FormatTypeText(type, 4)); }

CString SampleColumnTitle(int nColumn)
{
    static const char* const kTitles[kSampleColumns] = {"样本", "解码时间", "合成时间", "时长", "大小",
                                                        "偏移", "同步", "时间（秒）", "来源"};
    // A column outside the enum gets an empty title instead of reading past the table.
    return CString(nColumn >= 0 && nColumn < kSampleColumns ? kTitles[nColumn] : "");
}

CString SecondsText(int64_t nTime, uint32_t nTimescale)
{
    if (nTimescale == 0) return CString("—");
    // Milliseconds rounded toward zero, from whole units so nothing is lost to floating point.
    uint64_t nAbs = nTime < 0 ? (uint64_t)0 - (uint64_t)nTime : (uint64_t)nTime;
    // Only the remainder is multiplied by 1000; it is below 2^32, so the product fits 64 bits for
    // whatever nTime. With 100000 at 90000: whole 1, remainder 10000, 10000000 / 90000 = 111,
    // giving "1.111".
    uint64_t nWhole = nAbs / nTimescale, nMilli = (nAbs % nTimescale) * 1000 / nTimescale;
    CString str;
    // The sign comes from nTime, since nAbs has lost it; -1 at 90000 therefore shows as "-0.000".
    str.Format("%s%" PRIu64 ".%03" PRIu64, nTime < 0 ? "-" : "", nWhole, nMilli);
    return str;
}

CString SampleCellText(const SAMPLE& s, int nColumn, uint32_t nTimescale)
{
    CString str;
    switch (nColumn) {
    case kSampleNumber: str.Format("%" PRIu64, s.nNumber); break;
    case kSampleDecodeTime: str.Format("%" PRId64, s.nDecodeTime); break;
    case kSampleCompositionTime: str.Format("%" PRId64, s.nCompositionTime); break;
    case kSampleDuration: str.Format("%u", (unsigned)s.nDuration); break;
    case kSampleSize: str.Format("%u", (unsigned)s.nSize); break;
    case kSampleOffset: str.Format("%" PRIu64, s.nOffset); break;
    case kSampleSync: str = s.bSync ? "是" : ""; break;
    case kSampleSeconds: str = SecondsText(s.nDecodeTime, nTimescale); break;
    case kSampleSource:
        // Chunk number 0 means the sample has no chunk, so its fragment is named instead.
        if (s.nChunk) str.Format("块 %u", (unsigned)s.nChunk);
        else str.Format("片段 %u", (unsigned)s.nFragment);
        break;
    default: break;
    }
    return str;
}

CString TrackChoiceText(const TRACK_INFO& info, uint64_t nSamples)
{
    CString str;
    str.Format("轨道 %u（%s，%" PRIu64 " 个样本）", (unsigned)info.nTrackId, TypeBytesText(info.handler).GetString(), nSamples);
    return str;
}

CString SampleSourceName(const SAMPLE_SOURCE& source)
{
    CString str = TypeBytesText(source.type);
    CString strEntry;
    // A negative nEntry marks a source that is a named field, not a numbered table row.
    if (source.nEntry >= 0) strEntry.Format(" 条目[%" PRId64 "]", source.nEntry);
    else strEntry.Format(" %s", source.pszWhat);
    return str + strEntry;
}
