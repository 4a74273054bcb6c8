// SPDX-License-Identifier: Apache-2.0
// CSampleChartData: what the samples bar's chart draws of a track: a column
// a few pixels wide, each with the largest sample in it and whether a sync
// sample is among them. Columns span equal decode times. A track of more
// than kExactLimit samples is not walked sample by sample: its columns span
// equal runs of samples, their heights from the index's blocks of 64 and
// their sync samples looked up (in fragments, among the first kSyncLook of
// the column), so the chart costs the same for 10,000,000 samples as for 2.
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/samples/TrackSamples.h"

struct CHART_COLUMN {
    uint64_t nFirst = 0;   // the first sample in it (number from 1); 0: none
    uint32_t nLargest = 0;
    bool bSync = false;
};

class CSampleChartData {
public:
    static constexpr uint64_t kExactLimit = 2000000;
    static constexpr uint64_t kSyncLook = 256;

    // pTrack in nColumns columns (null: none).
    void Build(const CTrackSamples* pTrack, int nColumns);
    const CTrackSamples* GetTrack() const { return m_pTrack; }
    // Columns by decode time (else by sample number).
    bool IsByTime() const { return m_bByTime; }
    int64_t GetFirstTime() const { return m_nFirstTime; }
    int64_t GetEndTime() const { return m_nEndTime; }
    uint32_t GetLargest() const { return m_nLargest; }
    const std::vector<CHART_COLUMN>& GetColumns() const { return m_vecColumns; }
    // The column that holds sample s, -1 without columns.
    int ColumnOf(const SAMPLE& s) const;
    // The sample a click on column nColumn chooses: its first, or the nearest
    // column's first when it holds none; 0 without samples.
    uint64_t SampleAt(int nColumn) const;

private:
    const CTrackSamples* m_pTrack = nullptr;
    bool m_bByTime = true;
    int64_t m_nFirstTime = 0, m_nEndTime = 0;
    uint64_t m_nCount = 0;
    uint32_t m_nLargest = 0;
    std::vector<CHART_COLUMN> m_vecColumns;
};
