// SPDX-License-Identifier: Apache-2.0
// CTrackSamples: every sample of one track, numbered from 1: those of its
// sample tables first, then those of its movie fragments in file order.
// Sample N is found in logarithmic time (GetSample); CSampleCursor walks
// them in order at constant cost a sample. The values come from the file
// when asked for, so the file's reader must stay open while the track is
// used, from one thread at a time.
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/samples/FragmentSamples.h"
#include "boxmodel/samples/SampleTypes.h"
#include "boxmodel/samples/TableSamples.h"

// What the track's boxes say of it, known before its samples are indexed.
struct TRACK_INFO {
    uint32_t nTrackId = 0;
    char handler[4] = {0, 0, 0, 0};   // the hdlr's handler_type: "vide", "soun", ...
    uint32_t nTimescale = 0;          // the mdhd's: of every time of the index
    uint64_t nMediaDuration = 0;
    uint32_t nMovieTimescale = 0;     // the mvhd's: of the edit list's durations
    int64_t nTrakOffset = -1;         // -1: a track of fragments no trak describes
    int64_t nElstOffset = -1;
    std::vector<EDIT_ENTRY> arrEdits;
};

class CTrackSamples {
public:
    const TRACK_INFO& GetInfo() const { return m_info; }
    uint64_t GetSampleCount() const { return m_tables.GetCount() + m_fragments.GetCount(); }
    uint64_t GetTableSampleCount() const { return m_tables.GetCount(); }
    // Sample nNumber (from 1); false past the last.
    bool GetSample(uint64_t nNumber, SAMPLE* pSample) const;
    // The table entries and fields sample nNumber's values were read from.
    std::vector<SAMPLE_SOURCE> GetSources(uint64_t nNumber) const;
    // What was wrong or left out, in the order it was found.
    const std::vector<SAMPLE_NOTE>& GetNotes() const { return m_vecNotes; }

    // The chunks of the tables that hold samples, in order (SAMPLE_CHUNK);
    // visit returns false to stop.
    template <class Visit>
    void ForEachChunk(Visit&& visit) const { m_tables.ForEachChunk(visit); }
    // The fragments' runs, in file order; nFirstSample counts the track's samples.
    size_t GetRunCount() const { return m_fragments.GetRunCount(); }
    FRAGMENT_RUN GetRun(size_t k) const;

    // The largest size among samples [nFirst, nEnd) (numbers from 1), by
    // blocks of 64: it may take in a few samples either side.
    uint32_t GetLargestSize(uint64_t nFirst, uint64_t nEnd) const;
    // The first sync sample among [nFirst, nEnd), or 0 when there is none.
    // The tables' sync samples are looked up; the fragments' flags are read
    // sample by sample, at most nLook of them (0 then, if none was found).
    uint64_t FindSync(uint64_t nFirst, uint64_t nEnd, uint64_t nLook) const;

private:
    friend class CSampleIndex;
    friend class CSampleCursor;

    TRACK_INFO m_info;
    CTableSamples m_tables;
    CFragmentSamples m_fragments;
    std::vector<SAMPLE_NOTE> m_vecNotes;
};

// The samples of a track in order from a given one: Next gives each in turn.
class CSampleCursor {
public:
    explicit CSampleCursor(const CTrackSamples& track, uint64_t nFirst = 1);
    // The next sample; false after the last.
    bool Next(SAMPLE* pSample);
    // The sources of the sample Next gave last.
    std::vector<SAMPLE_SOURCE> GetSources() const;

private:
    const CTrackSamples& m_track;
    uint64_t m_nNext;   // the number Next gives
    CTableSamples::POS m_table;
    CFragmentSamples::POS m_fragment;
    CTableSamples::POS m_lastTable;
    CFragmentSamples::POS m_lastFragment;
};
