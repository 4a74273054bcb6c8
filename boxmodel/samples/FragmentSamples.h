// SPDX-License-Identifier: Apache-2.0
// CFragmentSamples: the samples a track's movie fragments describe (each
// moof/traf/trun), after those of its sample tables. A run keeps where its
// entries and its data begin, its first decode time and its traf, whose
// defaults are in force; entries stay in the file, with marks every 64
// samples of a longer run, so sample N is a search among the runs and a walk
// of at most 64 entries. About 150 bytes a run of fragments.
//
// The data of a traf that names no base offset follows that of the traf
// before it in its moof, of whatever track; so the fragments of all tracks
// are placed in one pass over the moofs in file order (PlaceFragments).
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/samples/SampleTypes.h"
#include "boxmodel/samples/TableReader.h"
#include "boxmodel/samples/TrackBoxes.h"

class CBox;
class CByteReader;

class CFragmentSamples {
public:
    static constexpr uint64_t kMarkEvery = 64;

    struct POS {
        uint64_t nIndex = 0;   // among the fragments' samples, from 0
        size_t nRun = 0;
        uint32_t nInRun = 0;
        uint64_t nOffset = 0;
        int64_t nTime = 0;
    };

    uint64_t GetCount() const { return m_nCount; }
    size_t GetRunCount() const { return m_vecRuns.size(); }
    // Run k as the checks see it; nFirstSample counts from the fragments'
    // first sample as 1 (the track adds its tables' samples).
    FRAGMENT_RUN GetRun(size_t k) const;

    void Seek(uint64_t i, POS* pPos) const;
    void Read(const POS& pos, SAMPLE* pSample) const;
    void Advance(POS* pPos) const;
    void AddSources(const POS& pos, std::vector<SAMPLE_SOURCE>* pSources) const;
    // The largest size among samples [k * 64, k * 64 + 64) of the fragments.
    uint32_t GetBlockMaxSize(uint64_t nBlock) const;
    // After the pass: what it kept takes no more room than it needs.
    void Compact();

private:
    friend class CFragmentPass;

    // A traf: the defaults in force (its tfhd's, else the trex's).
    struct TRAF {
        int64_t nMoofOffset;
        int64_t nTrafOffset;
        int64_t nTfhdPayload;   // where its fields are read again for the sources
        int64_t nTfdtBox;       // -1: no tfdt
        uint64_t nTfdt;
        uint32_t nFragment;
        uint32_t nTfhdFlags;
        uint32_t nDescription, nDuration, nSize, nFlags;
        uint8_t nTfdtVersion;
        uint8_t nTfhdHeader, nTfdtHeader;   // the boxes' header bytes
    };
    struct RUN {
        uint64_t nFirst;
        int64_t nTrunOffset;
        uint64_t nDataOffset;
        int64_t nTime;
        uint64_t nBytes;
        uint64_t nDuration;
        uint32_t nCount;
        uint32_t nFlags;        // the trun's
        uint32_t nTraf;
        uint32_t nFirstFlags;
        uint32_t nMark;         // its first mark, when it has more than 64 samples
        uint8_t nHeader;        // the trun's header bytes: its fields begin after them
        uint8_t nEntrySize;
        uint8_t nEntriesAt;     // entry 0, from the trun's first byte
    };
    struct MARK {
        uint64_t nBytes;   // before the sample, from the run's start
        uint64_t nTime;
    };
    struct ENTRY {
        uint32_t nDuration, nSize, nFlags;
        int32_t nComp;
    };

    ENTRY EntryOf(const RUN& run, uint32_t j) const;
    // Where default field nBit of the traf's tfhd lies, or -1 when its tfhd has none.
    int64_t TfhdFieldAt(const TRAF& traf, uint32_t nBit) const;

    CByteReader* m_pReader = nullptr;
    int64_t m_nTrexPayload = -1;   // the track's trex, whose defaults a traf may keep
    int64_t m_nTrexOffset = -1;
    uint64_t m_nCount = 0;
    std::vector<TRAF> m_vecTrafs;
    std::vector<RUN> m_vecRuns;
    std::vector<MARK> m_vecMarks;
    std::vector<uint32_t> m_vecBlockMax;
    // The entries of the run read last, a block at a time.
    mutable CTableReader m_entries;
    mutable size_t m_nEntriesRun = SIZE_MAX;
};

// What the pass needs of each track that has fragments, and keeps for it on the way.
struct FRAGMENT_TRACK {
    uint32_t nIndex = 0;                       // the track's index in the sample index
    uint32_t nTrackId = 0;
    CFragmentSamples* pSamples = nullptr;
    std::vector<SAMPLE_NOTE>* pNotes = nullptr;
    const TRACK_EXTENDS* pExtends = nullptr;   // null: the track has no trex
    uint64_t nTableSamples = 0;                // samples before the fragments'
    int64_t nTableEndTime = 0;                 // the decode time after them: where a traf without tfdt begins
    // The pass's own.
    int64_t nNextTime = 0;
    bool bTimeKnown = false;
    uint64_t nBytes = 0;
    bool bTrexNoted = false;
    bool bEnded = false;                       // a sample past the file ended its index
};

// The tracks the pass fills, found by track_ID.
class CFragmentTracks {
public:
    // The track of nTrackId; one that no trak describes is made. Null: its trafs are left out.
    virtual FRAGMENT_TRACK* TrackOf(uint32_t nTrackId) = 0;

protected:
    ~CFragmentTracks() = default;
};

// A run of samples in file order: which track's (its index), and which of its runs.
struct FRAGMENT_ORDER {
    uint32_t nTrack;
    uint32_t nRun;
};

// Places the samples of every moof at the top level of pRoot, in file order,
// into the tracks. The runs in file order go to *pOrder.
void PlaceFragments(CByteReader* pReader, const CBox* pRoot, CFragmentTracks& tracks, std::vector<FRAGMENT_ORDER>* pOrder);
