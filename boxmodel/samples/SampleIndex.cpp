// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/samples/SampleIndex.h"

#include <algorithm>
#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/fields/FieldCursor.h"

namespace {

bool IsBox(const CBox* p, const char* pszType) { return std::memcmp(p->GetTypeBytes(), pszType, 4) == 0; }

// A full box's version, with the cursor past its flags; false when cut short.
bool ReadVersion(CFieldCursor& cur, uint64_t* pVersion) { return cur.ReadUnsigned(1, pVersion[0]) && cur.Skip(3); }

uint32_t ReadMovieTimescale(CByteReader* pReader, const BOX_PLACE& mvhd)
{
    CFieldCursor cur = PayloadCursor(pReader, mvhd);
    uint64_t nVersion = 0;
    // Skips the creation and modification times, of 8 bytes each in version 1 and 4 otherwise. A
    // box cut short before the timescale gives 0.
    if (!ReadVersion(cur, &nVersion) || !cur.Skip(nVersion == 1 ? 16 : 8)) return 0;
    return (uint32_t)cur.U(4);
}

void ReadTrackInfo(CByteReader* pReader, const TRACK_BOXES& boxes, TRACK_INFO* pInfo)
{
    pInfo->nTrakOffset = boxes.trak.nOffset;
    CFieldCursor tkhd = PayloadCursor(pReader, boxes.tkhd);
    uint64_t nVersion = 0;
    if (ReadVersion(tkhd, &nVersion) && tkhd.Skip(nVersion == 1 ? 16 : 8)) pInfo->nTrackId = (uint32_t)tkhd.U(4);
    CFieldCursor mdhd = PayloadCursor(pReader, boxes.mdhd);
    if (ReadVersion(mdhd, &nVersion) && mdhd.Skip(nVersion == 1 ? 16 : 8)) {
        pInfo->nTimescale = (uint32_t)mdhd.U(4);
        pInfo->nMediaDuration = mdhd.U(nVersion == 1 ? 8 : 4);
    }
    CFieldCursor hdlr = PayloadCursor(pReader, boxes.hdlr);
    unsigned char type[4];
    if (hdlr.Skip(8) && hdlr.Read(type, 4)) std::memcpy(pInfo->handler, type, 4);
    if (!boxes.elst.IsThere()) return;
    pInfo->nElstOffset = boxes.elst.nOffset;
    CFieldCursor elst = PayloadCursor(pReader, boxes.elst);
    uint64_t nCount = 0;
    if (!ReadVersion(elst, &nVersion) || !elst.ReadUnsigned(4, nCount)) return;
    const int w = nVersion == 1 ? 8 : 4;
    // An entry has 12 bytes in version 0 and 20 in version 1, so a count of 100 with 70 bytes left
    // in version 0 becomes 5, and the count alone cannot drive the loop.
    nCount = std::min<uint64_t>(nCount, (uint64_t)elst.GetLeft() / (2 * w + 4));
    for (uint64_t i = 0; i < nCount; ++i) {
        EDIT_ENTRY e;
        e.nSegmentDuration = elst.U(w);
        uint64_t nTime = elst.U(w);
        // A 4-byte media time is sign-extended, so 0xFFFFFFFF becomes -1, the value of an empty
        // edit, as it would be from 8 bytes.
        e.nMediaTime = w == 8 ? (int64_t)nTime : (int64_t)(int32_t)(uint32_t)nTime;
        e.nRate = (int32_t)(uint32_t)elst.U(4);
        pInfo->arrEdits.push_back(e);
    }
}

}  // namespace

CSampleIndex::CSampleIndex(const CBox* pRoot, CByteReader* pReader) : m_pRoot(pRoot), m_pReader(pReader)
{
    if (!pRoot || !pReader) return;
    BOX_PLACE moov;
    for (const CBox* p = pRoot->GetFirstChild(); p; p = p->GetNextSibling()) {
        if (!moov.IsThere() && IsBox(p, "moov")) moov = PlaceOf(p, -1);
        if (IsBox(p, "moof")) m_bHasFragments = true;
    }
    const uint32_t nMovieTimescale = ReadMovieTimescale(pReader, FindChildPlace(moov, "mvhd"));
    for (const CBox* p = moov.pBox ? moov.pBox->GetFirstChild() : nullptr; p; p = p->GetNextSibling()) {
        if (!IsBox(p, "trak")) continue;
        auto pTrack = std::make_unique<CTrackSamples>();
        TRACK_BOXES boxes = FindTrackBoxes(PlaceOf(p, moov.nEnd));
        ReadTrackInfo(pReader, boxes, &pTrack->m_info);
        pTrack->m_info.nMovieTimescale = nMovieTimescale;
        m_vecTracks.push_back(std::move(pTrack));
        m_vecBoxes.push_back(boxes);
    }
    m_vecExtends = ReadTrackExtends(pReader, moov);
    m_nMovieTimescale = nMovieTimescale;
    // m_vecTracks, m_vecBoxes and m_vecTablesBuilt share one index and grow together. No sample
    // table is built yet: BuildTables does that for a track when it is first needed.
    m_vecTablesBuilt.assign(m_vecTracks.size(), false);
}

CSampleIndex::~CSampleIndex() = default;

int CSampleIndex::FindTrack(uint32_t nTrackId) const
{
    // Has to come first, since the pass may add tracks. When the pass itself calls FindTrack,
    // through TrackOf, this returns at once. If two tracks have one ID, the first is found.
    PlaceAllFragments();
    for (size_t k = 0; k < m_vecTracks.size(); ++k)
        if (m_vecTracks[k]->m_info.nTrackId == nTrackId) return (int)k;
    return -1;
}

void CSampleIndex::BuildTables(size_t k) const
{
    if (m_vecTablesBuilt[k]) return;
    m_vecTablesBuilt[k] = true;
    CTrackSamples& track = *m_vecTracks[k];
    const TRACK_BOXES& boxes = m_vecBoxes[k];
    if (track.m_info.nTimescale == 0) {
        SAMPLE_NOTE note{ESampleNote::NoTimescale, {'m', 'd', 'h', 'd'}, boxes.mdhd.nOffset, 0, 0};
        track.m_vecNotes.push_back(note);
    }
    track.m_tables.Build(m_pReader, boxes, &track.m_vecNotes);
}

// The tracks as the fragment pass finds them: those of the traks, and one
// made for each track_ID that no trak describes.
class CSampleIndex::CPassTracks final : public CFragmentTracks {
public:
    explicit CPassTracks(const CSampleIndex& index) : m_index(index)
    {
        // Entry k of m_arrTracks belongs to track k, which TrackOf relies on; tracks made later
        // are added to both in step. Add also builds the tables of each track.
        for (size_t k = 0; k < index.m_vecTracks.size(); ++k) Add(k);
    }
    FRAGMENT_TRACK* TrackOf(uint32_t nTrackId) override
    {
        int k = m_index.FindTrack(nTrackId);
        if (k < 0) {
            auto pTrack = std::make_unique<CTrackSamples>();
            pTrack->m_info.nTrackId = nTrackId;
            pTrack->m_info.nMovieTimescale = m_index.m_nMovieTimescale;
            pTrack->m_vecNotes.push_back({ESampleNote::NoTrackBox, {'t', 'r', 'a', 'k'}, -1, nTrackId, 0});
            m_index.m_vecTracks.push_back(std::move(pTrack));
            m_index.m_vecBoxes.push_back(TRACK_BOXES());
            // Such a track has no boxes to build from, so it counts as built; BuildTables then
            // adds no timescale note for it.
            m_index.m_vecTablesBuilt.push_back(true);
            k = (int)m_index.m_vecTracks.size() - 1;
            Add((size_t)k);
        }
        // Tracks are held by unique_ptr, so pointers to them and into them stay valid while the
        // vectors grow.
        return m_arrTracks[(size_t)k].get();
    }
    void Compact()
    {
        for (const auto& p : m_arrTracks) p->pSamples->Compact();
    }

private:
    void Add(size_t k)
    {
        CTrackSamples& track = *m_index.m_vecTracks[k];
        auto t = std::make_unique<FRAGMENT_TRACK>();
        t->nIndex = (uint32_t)k;
        t->nTrackId = track.m_info.nTrackId;
        t->pSamples = &track.m_fragments;
        t->pNotes = &track.m_vecNotes;
        // The first trex of this track_ID is taken; without one pExtends stays null and the pass
        // notes it.
        for (const TRACK_EXTENDS& trex : m_index.m_vecExtends)
            if (trex.nTrackId == t->nTrackId) {
                t->pExtends = &trex;
                break;
            }
        // Sample numbers and times go on from the tables'.
        m_index.BuildTables(k);
        // Right only after BuildTables, which fills the tables: 500 table samples make the first
        // fragment sample number 501.
        t->nTableSamples = track.m_tables.GetCount();
        t->nTableEndTime = track.m_tables.GetEndTime();
        m_arrTracks.push_back(std::move(t));
    }

    const CSampleIndex& m_index;
    std::vector<std::unique_ptr<FRAGMENT_TRACK>> m_arrTracks;
};

void CSampleIndex::PlaceAllFragments() const
{
    if (m_bFragmentsPlaced) return;
    // Set before the pass, not after: the pass comes back here through TrackOf and FindTrack, and
    // would start itself again without end.
    m_bFragmentsPlaced = true;
    // Without a moof no pass runs, so the tables stay unbuilt until GetTrack asks for them.
    if (!m_bHasFragments) return;
    CPassTracks tracks(*this);
    PlaceFragments(m_pReader, m_pRoot, tracks, &m_vecOrder);
    tracks.Compact();
    m_vecOrder.shrink_to_fit();
}

size_t CSampleIndex::GetTrackCount() const
{
    PlaceAllFragments();
    return m_vecTracks.size();
}

const CTrackSamples& CSampleIndex::GetTrack(size_t k) const
{
    PlaceAllFragments();
    // Does the work for files without fragments; otherwise the pass has built the tables already.
    // k must be below GetTrackCount().
    BuildTables(k);
    return *m_vecTracks[k];
}

const std::vector<FRAGMENT_ORDER>& CSampleIndex::GetFragmentOrder() const
{
    PlaceAllFragments();
    return m_vecOrder;
}
