// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/samples/TrackSamples.h"

#include <algorithm>

// Joins a track's table samples and fragment samples into one numbering from 1. With T table
// samples, number n up to T is index n - 1 in the tables, and a higher one is index n - 1 - T
// among the fragments. CSampleCursor seeks once and then steps; single lookups build a cursor and
// call Next. A cursor's GetSources answers for the last successful Next, so Next has to come
// first.
bool CTrackSamples::GetSample(uint64_t nNumber, SAMPLE* pSample) const
{
    CSampleCursor cursor(*this, nNumber);
    return nNumber >= 1 && cursor.Next(pSample);
}

std::vector<SAMPLE_SOURCE> CTrackSamples::GetSources(uint64_t nNumber) const
{
    CSampleCursor cursor(*this, nNumber);
    SAMPLE sample;
    // The cursor raises 0 to 1, so without the first test number 0 would give sample 1's sources.
    if (nNumber < 1 || !cursor.Next(&sample)) return {};
    return cursor.GetSources();
}

FRAGMENT_RUN CTrackSamples::GetRun(size_t k) const
{
    FRAGMENT_RUN run = m_fragments.GetRun(k);
    run.nFirstSample += m_tables.GetCount();
    return run;
}

uint32_t CTrackSamples::GetLargestSize(uint64_t nFirst, uint64_t nEnd) const
{
    constexpr uint64_t K = CTableSamples::kMarkEvery;
    static_assert(CFragmentSamples::kMarkEvery == K, "one block size");
    if (nFirst < 1) nFirst = 1;
    nEnd = std::min(nEnd, GetSampleCount() + 1);
    uint32_t nLargest = 0;
    const uint64_t nTables = m_tables.GetCount();
    // The tables' samples [a, b) and the fragments' [c, d), from 0.
    uint64_t a = nFirst - 1, b = std::min(nEnd - 1, nTables);
    // Testing a < b first keeps b - 1 from wrapping when b is 0. With 100 table samples, numbers
    // 90 to 110 give a = 89, b = 100 (block 1), then c = 0, d = 10 (fragment block 0).
    for (uint64_t k = a / K; a < b && k <= (b - 1) / K; ++k) nLargest = std::max(nLargest, m_tables.GetBlockMaxSize(k));
    uint64_t c = std::max(nFirst - 1, nTables) - nTables, d = nEnd - 1 > nTables ? nEnd - 1 - nTables : 0;
    for (uint64_t k = c / K; c < d && k <= (d - 1) / K; ++k) nLargest = std::max(nLargest, m_fragments.GetBlockMaxSize(k));
    return nLargest;
}

uint64_t CTrackSamples::FindSync(uint64_t nFirst, uint64_t nEnd, uint64_t nLook) const
{
    nFirst = std::max<uint64_t>(nFirst, 1);
    nEnd = std::min(nEnd, GetSampleCount() + 1);
    const uint64_t nTables = m_tables.GetCount();
    if (nFirst <= nTables) {
        uint64_t n = m_tables.FindSync(nFirst - 1) + 1;
        // With no sync sample left in the tables, n is nTables + 1 and the scan goes on in the
        // fragments. A hit at or past nEnd leaves the loop below nothing to do, so the result is
        // 0.
        if (n < nEnd && n <= nTables) return n;
        nFirst = nTables + 1;
    }
    CSampleCursor cursor(*this, nFirst);
    SAMPLE s;
    for (uint64_t n = nFirst; n < nEnd && nLook > 0 && cursor.Next(&s); ++n, --nLook)
        if (s.bSync) return n;
    return 0;
}

CSampleCursor::CSampleCursor(const CTrackSamples& track, uint64_t nFirst) : m_track(track), m_nNext(std::max<uint64_t>(1, nFirst))
{
    const uint64_t nTables = track.m_tables.GetCount();
    if (m_nNext <= nTables) {
        track.m_tables.Seek(m_nNext - 1, &m_table);
        // Placed at the first fragment sample now, so Next can cross over from the tables without
        // another seek.
        track.m_fragments.Seek(0, &m_fragment);
    } else {
        track.m_fragments.Seek(m_nNext - 1 - nTables, &m_fragment);
    }
}

bool CSampleCursor::Next(SAMPLE* pSample)
{
    const uint64_t nTables = m_track.m_tables.GetCount();
    if (m_nNext > m_track.GetSampleCount()) return false;
    if (m_nNext <= nTables) {
        // Copied before Advance moves it, since GetSources needs the position this sample was read
        // from.
        m_lastTable = m_table;
        m_track.m_tables.Read(m_table, pSample);
        m_track.m_tables.Advance(&m_table);
    } else {
        m_lastFragment = m_fragment;
        m_track.m_fragments.Read(m_fragment, pSample);
        m_track.m_fragments.Advance(&m_fragment);
        pSample->nNumber = m_nNext;
    }
    ++m_nNext;
    return true;
}

std::vector<SAMPLE_SOURCE> CSampleCursor::GetSources() const
{
    std::vector<SAMPLE_SOURCE> arr;
    if (m_nNext <= 1) return arr;
    if (m_nNext - 1 <= m_track.m_tables.GetCount()) m_track.m_tables.AddSources(m_lastTable, &arr);
    else m_track.m_fragments.AddSources(m_lastFragment, &arr);
    return arr;
}
