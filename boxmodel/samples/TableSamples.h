// SPDX-License-Identifier: Apache-2.0
// CTableSamples: the samples a track's sample tables (moov/trak/.../stbl)
// describe. The tables stay in the file: what is kept are marks every 64
// entries (or samples) of each table, so sample N is found in logarithmic
// time by a search among the marks and a walk of at most 64 entries, and a
// track of 10,000,000 samples keeps about 0.4 bytes a sample.
//
// Building reads each table once and checks it against the others and the
// file: the index holds the samples whose every value is known and whose
// bytes lie in the file (the first one that does not ends it), with a note
// for what was left out.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "boxmodel/samples/SampleSizes.h"
#include "boxmodel/samples/SampleTypes.h"
#include "boxmodel/samples/TableReader.h"
#include "boxmodel/samples/TrackBoxes.h"

class CTableSamples {
public:
    static constexpr uint64_t kMarkEvery = 64;

    // Where a walk of the samples stands: the sample and the entry of each
    // table it comes from.
    struct POS {
        uint64_t nIndex = 0;   // from 0
        uint64_t nTimeEntry = 0, nTimeLeft = 0;
        int64_t nTime = 0;
        uint32_t nDelta = 0;
        uint64_t nCompEntry = 0, nCompLeft = 0;
        int32_t nComp = 0;
        uint64_t nChunkEntry = 0;
        uint64_t nChunk = 0;            // from 1
        uint64_t nNextEntryChunk = 0;   // the next stsc entry's first chunk
        uint32_t nPerChunk = 0, nInChunk = 0, nDescription = 0;
        uint64_t nOffset = 0;
        uint64_t nSyncEntry = 0;
        uint64_t nNextSync = 0;         // the next sync sample's number (from 1); 0: none
    };

    void Build(CByteReader* pReader, const TRACK_BOXES& boxes, std::vector<SAMPLE_NOTE>* pNotes);

    uint64_t GetCount() const { return m_nCount; }
    // The decode time after the last sample: where fragments go on without a tfdt.
    int64_t GetEndTime() const { return m_nEndTime; }
    // The largest size among samples [nFirst, nFirst + 64) of a mark (nFirst a multiple of 64).
    uint32_t GetBlockMaxSize(uint64_t nBlock) const;
    uint64_t GetSyncCount() const;
    bool HasSyncTable() const { return m_boxes.stss.IsThere(); }
    // The first sync sample from index i on (from 0), or GetCount() when none.
    uint64_t FindSync(uint64_t i) const;

    // nIndex below GetCount().
    void Seek(uint64_t nIndex, POS* pPos) const;
    void Read(const POS& pos, SAMPLE* pSample) const;
    void Advance(POS* pPos) const;
    void AddSources(const POS& pos, std::vector<SAMPLE_SOURCE>* pSources) const;
    // Each chunk that holds indexed samples, in order; stops when visit returns false.
    template <class Visit>
    void ForEachChunk(Visit&& visit) const;

private:
    struct TIME_MARK {
        uint64_t nSample;
        int64_t nTime;
    };
    struct SYNC {
        uint32_t nSample;   // from 1
        uint32_t nEntry;    // its entry in the stss box
    };

    // Each returns what it found: the samples stts gives times to; the
    // samples the chunks place (at most nWanted).
    uint64_t BuildTimes(std::vector<SAMPLE_NOTE>* pNotes);
    void BuildChunks(uint64_t nWanted, std::vector<SAMPLE_NOTE>* pNotes);
    void BuildCompositions(std::vector<SAMPLE_NOTE>* pNotes);
    void BuildSyncs(std::vector<SAMPLE_NOTE>* pNotes);
    void Note(ESampleNote eWhat, const BOX_PLACE& box, uint64_t nFirst, uint64_t nSecond, std::vector<SAMPLE_NOTE>* pNotes) const;

    uint64_t ChunkOffset(uint64_t nChunk) const { return m_chunks.Value(nChunk - 1); }
    // The first chunk of stsc entry nEntry; past the entries, one past the last chunk.
    uint64_t EntryFirstChunk(uint64_t nEntry) const;
    // The sizes of samples [0, nIndex) together.
    uint64_t BytesBefore(uint64_t nIndex) const;
    SYNC SyncAt(uint64_t k) const;
    void LoadChunkEntry(POS* p) const;
    // Moves to the next chunk that holds samples.
    void NextChunk(POS* p) const;

    CByteReader* m_pReader = nullptr;
    TRACK_BOXES m_boxes;
    CTableReader m_times, m_comps, m_chunkEntries, m_chunks, m_syncs;
    CSampleSizes m_sizes;
    uint64_t m_nCount = 0;
    uint64_t m_nChunkEntryCount = 0;   // the stsc entries in use
    uint64_t m_nChunkCount = 0;        // the chunk offsets
    uint64_t m_nCompCovered = 0;       // samples ctts gives an offset
    uint64_t m_nSyncCount = 0;
    bool m_bSyncSorted = false;        // the sync table is m_vecSyncs, sorted
    int64_t m_nEndTime = 0;
    std::vector<TIME_MARK> m_vecTimeMarks;     // stts entry k * 64
    std::vector<uint64_t> m_vecCompMarks;      // ctts entry k * 64: its first sample
    std::vector<uint64_t> m_vecChunkMarks;     // stsc entry k * 64: its first sample
    std::vector<uint64_t> m_vecSizeMarks;      // bytes before sample k * 64
    std::vector<uint32_t> m_vecBlockMax;       // the largest of samples [k * 64, k * 64 + 64)
    std::vector<SYNC> m_vecSyncs;              // when the box's entries are out of order
    std::vector<uint32_t> m_vecSyncMarks;      // otherwise: entry k * 64's sample
};

template <class Visit>
void CTableSamples::ForEachChunk(Visit&& visit) const
{
    if (m_nCount == 0) return;
    POS pos;
    Seek(0, &pos);
    for (uint64_t i = 0; i < m_nCount;) {
        SAMPLE_CHUNK chunk;
        chunk.nChunk = (uint32_t)pos.nChunk;
        chunk.nOffset = pos.nOffset;
        chunk.nFirstSample = i + 1;
        chunk.nDescriptionIndex = pos.nDescription;
        uint64_t n = std::min<uint64_t>(pos.nPerChunk, m_nCount - i);
        chunk.nSampleCount = (uint32_t)n;
        if (m_sizes.IsConstant()) {
            chunk.nBytes = n * m_sizes.GetConstant();
        } else {
            for (uint64_t j = 0; j < n; ++j) chunk.nBytes += m_sizes.Get(i + j);
        }
        if (!visit(chunk)) return;
        i += n;
        if (i < m_nCount) NextChunk(&pos);
    }
}
