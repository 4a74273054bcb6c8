// SPDX-License-Identifier: Apache-2.0
// CFragmentSamples: the samples a track's movie fragments describe (each
// moof/traf/trun), after those of its sample tables. A run keeps where its
// entries and its data begin, its first decode time and the defaults in
// force; entries stay in the file, with marks every 64 samples of a longer
// run, so sample N is a search among the runs and a walk of at most 64
// entries.
//
// The data of a traf that names no base offset follows that of the traf
// before it in its moof, of whatever track; so the fragments of all tracks
// are placed in one pass over the moofs in file order (PlaceFragments).
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/samples/SampleTypes.h"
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

private:
    friend class CFragmentPass;

    // The defaults of a traf in force, and where each came from (a field of
    // its tfhd, or of the track's trex; -1: neither).
    struct TRAF {
        int64_t nMoofOffset;
        int64_t nTrafOffset;
        uint32_t nFragment;
        uint32_t nDescription, nDuration, nSize, nFlags;
        int64_t nDescriptionAt, nDurationAt, nSizeAt, nFlagsAt;
        bool bDescriptionInTfhd, bDurationInTfhd, bSizeInTfhd, bFlagsInTfhd;
        int64_t nTfhdOffset, nTrexOffset;
        bool bTfdt;
        uint64_t nTfdt;
        int64_t nTfdtBox, nTfdtAt;
        int nTfdtSize;
    };
    struct RUN {
        uint64_t nFirst;
        uint32_t nCount;
        uint32_t nFlags;         // the trun's
        uint8_t nVersion;
        uint8_t nEntrySize;
        uint32_t nTraf;
        int64_t nTrunOffset;
        int64_t nEntries;        // entry 0's first byte
        uint64_t nDataOffset;
        int64_t nTime;
        uint32_t nFirstFlags;
        int64_t nFirstFlagsAt;   // -1 without first_sample_flags
        int64_t nDataOffsetAt;   // -1 without data_offset
        uint32_t nMark;          // its first mark, when it has more than 64 samples
        uint64_t nBytes;
        uint64_t nDuration;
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

    CByteReader* m_pReader = nullptr;
    uint64_t m_nCount = 0;
    std::vector<TRAF> m_vecTrafs;
    std::vector<RUN> m_vecRuns;
    std::vector<MARK> m_vecMarks;
    std::vector<uint32_t> m_vecBlockMax;
};

// What the pass needs of each track that has fragments.
struct FRAGMENT_TRACK {
    uint32_t nTrackId = 0;
    CFragmentSamples* pSamples = nullptr;
    std::vector<SAMPLE_NOTE>* pNotes = nullptr;
    const TRACK_EXTENDS* pExtends = nullptr;   // null: the track has no trex
    uint64_t nTableSamples = 0;                // samples before the fragments'
    int64_t nTableEndTime = 0;                 // the decode time after them: where a traf without tfdt begins
    bool bEnded = false;                       // a sample past the file ended its index
};

// A run of samples in file order: which track's, and which of its runs.
struct FRAGMENT_ORDER {
    uint32_t nTrack;   // index into the tracks given to PlaceFragments
    uint32_t nRun;
};

// Places the samples of every moof at the top level of pRoot, in file order,
// into the tracks; a traf of a track_ID not among them is left out.
// The runs in file order go to *pOrder.
void PlaceFragments(CByteReader* pReader, const CBox* pRoot, std::vector<FRAGMENT_TRACK>& tracks,
                    std::vector<FRAGMENT_ORDER>* pOrder);
