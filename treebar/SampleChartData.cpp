// SPDX-License-Identifier: Apache-2.0
#include "treebar/SampleChartData.h"

#include <algorithm>

namespace {

// The column of time t in [t0, t1) over n columns; times outside go to the edges.
int TimeColumn(int64_t t, int64_t t0, int64_t t1, int n)
{
    // This also catches a span of no length, which would divide by zero below.
    if (t <= t0 || t1 <= t0) return 0;
    if (t >= t1) return n - 1;
    // For t = 50 in [0, 100) over 10 columns this is 50 * 10 / 100 = 5. The product goes through
    // 128 bits because a long time span times n may not fit in 64.
    return (int)std::min<uint64_t>((uint64_t)n - 1, (uint64_t)((unsigned __int128)(uint64_t)(t - t0) * (uint64_t)n /
                                                                (uint64_t)(t1 - t0)));
}

}  // namespace

void CSampleChartData::Build(const CTrackSamples* pTrack, int nColumns)
{
    m_pTrack = pTrack;
    m_vecColumns.assign((size_t)std::max(0, nColumns), CHART_COLUMN());
    m_nLargest = 0;
    m_nCount = pTrack ? pTrack->GetSampleCount() : 0;
    m_nFirstTime = m_nEndTime = 0;
    // The track, the count and the blank columns are already stored, so an early return leaves no
    // data of the previous track behind in them.
    if (m_nCount == 0 || nColumns <= 0) return;
    SAMPLE first, last;
    pTrack->GetSample(1, &first);
    pTrack->GetSample(m_nCount, &last);
    m_nFirstTime = first.nDecodeTime;
    m_nEndTime = (int64_t)((uint64_t)last.nDecodeTime + last.nDuration);
    // A span of no length cannot be divided by time, so even a short track then gets columns by
    // sample number.
    m_bByTime = m_nCount <= kExactLimit && m_nEndTime > m_nFirstTime;
    if (m_bByTime) {
        SAMPLE s;
        for (CSampleCursor cursor(*pTrack); cursor.Next(&s);) {
            CHART_COLUMN& c = m_vecColumns[(size_t)TimeColumn(s.nDecodeTime, m_nFirstTime, m_nEndTime, nColumns)];
            if (!c.nFirst) c.nFirst = s.nNumber;
            c.nLargest = std::max(c.nLargest, s.nSize);
            c.bSync = c.bSync || s.bSync;
        }
    } else {
        for (int k = 0; k < nColumns; ++k) {
            // Half-open runs that join without gaps: 10 samples over 4 columns give [1, 3), [3,
            // 6), [6, 8) and [8, 11).
            uint64_t nFrom = 1 + (uint64_t)k * m_nCount / (uint64_t)nColumns;
            uint64_t nTo = 1 + (uint64_t)(k + 1) * m_nCount / (uint64_t)nColumns;
            // With more columns than samples some runs are empty; 2 samples over 4 columns leave
            // column 0 at [1, 1), and its nFirst stays 0.
            if (nFrom >= nTo) continue;
            CHART_COLUMN& c = m_vecColumns[(size_t)k];
            c.nFirst = nFrom;
            c.nLargest = pTrack->GetLargestSize(nFrom, nTo);
            c.bSync = pTrack->FindSync(nFrom, nTo, kSyncLook) != 0;
        }
    }
    for (const CHART_COLUMN& c : m_vecColumns) m_nLargest = std::max(m_nLargest, c.nLargest);
}

int CSampleChartData::ColumnOf(const SAMPLE& s) const
{
    const int n = (int)m_vecColumns.size();
    if (n == 0 || m_nCount == 0) return -1;
    if (m_bByTime) return TimeColumn(s.nDecodeTime, m_nFirstTime, m_nEndTime, n);
    return (int)std::min<uint64_t>((uint64_t)n - 1, (s.nNumber - 1) * (uint64_t)n / m_nCount);
}

uint64_t CSampleChartData::SampleAt(int nColumn) const
{
    const int n = (int)m_vecColumns.size();
    if (n == 0) return 0;
    nColumn = std::clamp(nColumn, 0, n - 1);
    // Searches outwards from the clicked column, left before right at each distance. If column 5
    // is empty and 3 and 7 are filled, the sample comes from column 3.
    for (int d = 0; d < n; ++d) {
        if (nColumn - d >= 0 && m_vecColumns[(size_t)(nColumn - d)].nFirst) return m_vecColumns[(size_t)(nColumn - d)].nFirst;
        if (nColumn + d < n && m_vecColumns[(size_t)(nColumn + d)].nFirst) return m_vecColumns[(size_t)(nColumn + d)].nFirst;
    }
    return 0;
}
