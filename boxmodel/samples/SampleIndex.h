// SPDX-License-Identifier: Apache-2.0
// CSampleIndex: the samples of every track of a scanned file: each trak of
// the moov in order, then each track_ID that only fragments name. A track's
// samples are indexed the first time it is asked for: its sample tables,
// and the fragments of all tracks together, since a traf's data may follow
// another track's (so in a file with fragments, counting the tracks places
// the fragments, which may name tracks no trak describes).
//
// The index reads the box tree and the file through the reader it was made
// with; both are borrowed and must outlive it. One thread at a time.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "boxmodel/samples/FragmentSamples.h"
#include "boxmodel/samples/TrackSamples.h"

class CBox;
class CByteReader;

class CSampleIndex {
public:
    CSampleIndex(const CBox* pRoot, CByteReader* pReader);
    ~CSampleIndex();
    CSampleIndex(const CSampleIndex&) = delete;
    CSampleIndex& operator=(const CSampleIndex&) = delete;

    size_t GetTrackCount() const;
    // What the track's boxes say, without indexing its samples (below GetTrackCount()).
    const TRACK_INFO& GetTrackInfo(size_t k) const { return m_vecTracks[k]->m_info; }
    // The track, its samples indexed on first use.
    const CTrackSamples& GetTrack(size_t k) const;
    // The index of the track of that track_ID, or -1.
    int FindTrack(uint32_t nTrackId) const;
    // Every fragment run of every track in file order (FRAGMENT_ORDER::nTrack
    // is a track's index here); indexes the fragments.
    const std::vector<FRAGMENT_ORDER>& GetFragmentOrder() const;

private:
    class CPassTracks;
    void BuildTables(size_t k) const;
    void PlaceAllFragments() const;

    const CBox* m_pRoot;
    CByteReader* m_pReader;
    // The fragment pass adds the tracks no trak describes.
    mutable std::vector<std::unique_ptr<CTrackSamples>> m_vecTracks;
    mutable std::vector<TRACK_BOXES> m_vecBoxes;
    std::vector<TRACK_EXTENDS> m_vecExtends;
    uint32_t m_nMovieTimescale = 0;
    bool m_bHasFragments = false;
    mutable std::vector<bool> m_vecTablesBuilt;
    mutable bool m_bFragmentsPlaced = false;
    mutable std::vector<FRAGMENT_ORDER> m_vecOrder;
};
