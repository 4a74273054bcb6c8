// SPDX-License-Identifier: Apache-2.0
// The rules that need every sample placed (the sample index): each chunk's
// bytes inside the file and an mdat, each trun's data inside an mdat, each
// track's tfdt where its previous fragment ended, a video track of fragments
// starting with a sync sample, and an mdat that no sample points into.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "boxmodel/checks/CheckContext.h"
#include "boxmodel/samples/SampleIndex.h"

namespace {

// The payloads of the top-level mdats, in file order, and whether a sample
// points into each.
class CDataBoxes {
public:
    explicit CDataBoxes(const CBox* pRoot)
    {
        for (const CBox* p = pRoot->GetFirstChild(); p; p = p->GetNextSibling())
            if (IsType(p, "mdat"))
                m_vecBoxes.push_back(DATA{p, p->GetOffset64() + p->GetHeaderSize(), BoxEndInParents(p), false});
    }
    // The mdat whose payload holds [nOffset, nOffset + nSize), marked used; null when none does.
    const CBox* Holding(uint64_t nOffset, uint64_t nSize)
    {
        auto it = std::upper_bound(m_vecBoxes.begin(), m_vecBoxes.end(), nOffset,
                                   [](uint64_t n, const DATA& d) { return n < (uint64_t)d.nStart; });
        if (it == m_vecBoxes.begin()) return nullptr;
        DATA& d = *(it - 1);
        if (nOffset + nSize > (uint64_t)d.nEnd || nOffset + nSize < nOffset) return nullptr;
        d.bUsed = true;
        return d.pBox;
    }
    template <class F>
    void ForEachUnused(F f) const
    {
        for (const DATA& d : m_vecBoxes)
            if (!d.bUsed && d.nEnd > d.nStart) f(d.pBox);
    }

private:
    struct DATA {
        const CBox* pBox;
        int64_t nStart;   // its payload
        int64_t nEnd;
        bool bUsed;
    };
    std::vector<DATA> m_vecBoxes;
};

// The boxes of the movie fragments by their first byte, for the runs, which name them so.
std::unordered_map<int64_t, const CBox*> FragmentBoxes(const CBox* pRoot)
{
    std::unordered_map<int64_t, const CBox*> map;
    for (const CBox* pMoof = pRoot->GetFirstChild(); pMoof; pMoof = pMoof->GetNextSibling()) {
        if (!IsType(pMoof, "moof")) continue;
        for (const CBox* pTraf = pMoof->GetFirstChild(); pTraf; pTraf = pTraf->GetNextSibling()) {
            if (!IsType(pTraf, "traf")) continue;
            map[pTraf->GetOffset64()] = pTraf;
            for (const CBox* p = pTraf->GetFirstChild(); p; p = p->GetNextSibling())
                if (IsType(p, "trun")) map[p->GetOffset64()] = p;
        }
    }
    return map;
}

// Whether every data reference of the trak is the file itself: only then
// must its chunks lie in this file's mdats.
bool IsSelfContained(const CBox* pTrak, CByteReader* pReader)
{
    const CBox* pMdia = FindChild(pTrak, "mdia");
    const CBox* pMinf = pMdia ? FindChild(pMdia, "minf") : nullptr;
    const CBox* pDinf = pMinf ? FindChild(pMinf, "dinf") : nullptr;
    const CBox* pDref = pDinf ? FindChild(pDinf, "dref") : nullptr;
    if (!pDref) return true;
    for (const CBox* p = pDref->GetFirstChild(); p; p = p->GetNextSibling()) {
        unsigned char flags[4] = {0, 0, 0, 0};
        if (pReader->ReadAt(p->GetOffset64() + p->GetHeaderSize(), flags, 4) != 4) return false;
        if ((flags[3] & 1) == 0) return false;   // data in another file
    }
    return true;
}

const CBox* TrakAt(const CBox* pRoot, int64_t nOffset)
{
    if (nOffset < 0) return nullptr;
    const CBox* pMoov = FindChild(pRoot, "moov");
    for (const CBox* p = pMoov ? pMoov->GetFirstChild() : nullptr; p; p = p->GetNextSibling())
        if (p->GetOffset64() == nOffset) return p;
    return nullptr;
}

// What the index noted that no other rule finds.
void CheckNotes(CCheckContext& ctx, const CTrackSamples& track, const CBox* pTrak)
{
    for (const SAMPLE_NOTE& note : track.GetNotes()) {
        const CBox* pStbl = nullptr;
        const CBox* pBox = nullptr;
        if (pTrak) {
            const CBox* pMdia = FindChild(pTrak, "mdia");
            const CBox* pMinf = pMdia ? FindChild(pMdia, "minf") : nullptr;
            pStbl = pMinf ? FindChild(pMinf, "stbl") : nullptr;
        }
        for (const CBox* p = pStbl ? pStbl->GetFirstChild() : nullptr; p; p = p->GetNextSibling())
            if (p->GetOffset64() == note.nBoxOffset) pBox = p;
        if (!pBox) continue;
        std::string strSample = "sample " + std::to_string(note.nFirst);
        switch (note.eWhat) {
        case ESampleNote::ChunksShort:
            // A fault of the stsc's own leaves the rest of its samples out: said already.
            if (ctx.HasFinding(pBox)) break;
            ctx.Add(ECheck::ChunksShort, pBox,
                    "the chunks hold " + std::to_string(note.nFirst) + " of " + std::to_string(note.nSecond) + " samples");
            break;
        case ESampleNote::CountPastBox:
            // The other tables' counts are the tables' rules'.
            if (IsType(pBox, "stsz") || IsType(pBox, "stz2"))
                ctx.Add(ECheck::EntriesPastBox, pBox,
                        "sample_count " + std::to_string(note.nFirst) + ", room for " + std::to_string(note.nSecond));
            break;
        case ESampleNote::SamplePastFile:
        case ESampleNote::SamplesPastFile:
            ctx.Add(ECheck::ChunkPastFile, pBox, strSample + " ends at " + std::to_string(note.nSecond));
            break;
        default: break;
        }
    }
}

void CheckChunks(CCheckContext& ctx, const CTrackSamples& track, const CBox* pTrak, CDataBoxes& data)
{
    if (!pTrak || !IsSelfContained(pTrak, ctx.GetReader())) return;
    const CBox* pMdia = FindChild(pTrak, "mdia");
    const CBox* pMinf = pMdia ? FindChild(pMdia, "minf") : nullptr;
    const CBox* pStbl = pMinf ? FindChild(pMinf, "stbl") : nullptr;
    const CBox* pOffsets = pStbl ? FindChild(pStbl, "stco") : nullptr;
    if (pStbl && !pOffsets) pOffsets = FindChild(pStbl, "co64");
    if (!pOffsets) return;
    const int64_t nEntries = pOffsets->GetOffset64() + pOffsets->GetHeaderSize() + 8;
    const int64_t nEntrySize = IsType(pOffsets, "co64") ? 8 : 4;
    bool bFound = false;
    track.ForEachChunk([&](const SAMPLE_CHUNK& chunk) {
        if (chunk.nBytes == 0 || data.Holding(chunk.nOffset, chunk.nBytes)) return true;
        if (!bFound)
            ctx.Add(ECheck::ChunkOutsideData, pOffsets,
                    "chunk " + std::to_string(chunk.nChunk) + ": " + std::to_string(chunk.nBytes) + " bytes at " +
                        std::to_string(chunk.nOffset),
                    nEntries + (int64_t)(chunk.nChunk - 1) * nEntrySize, nEntrySize);
        bFound = true;
        return true;   // the rest still mark the mdats they point into
    });
}

void CheckRuns(CCheckContext& ctx, const CTrackSamples& track, const std::unordered_map<int64_t, const CBox*>& boxes,
               CDataBoxes& data, bool bVideo)
{
    bool bOutside = false;
    for (size_t k = 0; k < track.GetRunCount(); ++k) {
        FRAGMENT_RUN run = track.GetRun(k);
        auto itTrun = boxes.find(run.nTrunOffset);
        const CBox* pTrun = itTrun == boxes.end() ? nullptr : itTrun->second;
        if (pTrun && run.nDataSize > 0 && !data.Holding(run.nDataOffset, run.nDataSize) && !bOutside) {
            bOutside = true;
            ctx.Add(ECheck::RunOutsideData, pTrun,
                    std::to_string(run.nDataSize) + " bytes at " + std::to_string(run.nDataOffset));
        }
        if (k == 0 && bVideo && run.nSampleCount > 0) {
            SAMPLE first;
            if (track.GetTableSampleCount() == 0 && track.GetSample(run.nFirstSample, &first) && !first.bSync && pTrun)
                ctx.Add(ECheck::NoSyncAtStart, pTrun, "sample " + std::to_string(run.nFirstSample));
        }
        if (k == 0 || !run.bHasDecodeTime) continue;
        // A traf's tfdt against where the track's previous run ended.
        FRAGMENT_RUN previous = track.GetRun(k - 1);
        int64_t nEnd = previous.nDecodeTime + (int64_t)previous.nDuration;
        if ((int64_t)run.nTfdt == nEnd) continue;
        auto itTraf = boxes.find(run.nTrafOffset);
        const CBox* pTfdt = itTraf == boxes.end() ? nullptr : FindChild(itTraf->second, "tfdt");
        if (!pTfdt) continue;
        CDecodedBox decoded(ctx, pTfdt);
        uint64_t nTime = 0;
        FIELD_AT field;
        if (!decoded.Number("baseMediaDecodeTime", &nTime, &field)) continue;
        std::string strDetail = "baseMediaDecodeTime " + std::to_string(nTime) + ", the previous fragment ended at " +
                                std::to_string(nEnd);
        ctx.Add((int64_t)run.nTfdt > nEnd ? ECheck::DecodeTimeJump : ECheck::DecodeTimeBack, pTfdt, strDetail,
                field.nOffset, field.nSize);
    }
}

}  // namespace

void CheckSamples(CCheckContext& ctx)
{
    const CBox* pRoot = ctx.GetRoot();
    CSampleIndex index(pRoot, ctx.GetReader());
    size_t nTracks = index.GetTrackCount();
    if (nTracks == 0) return;
    CDataBoxes data(pRoot);
    std::unordered_map<int64_t, const CBox*> boxes = FragmentBoxes(pRoot);
    bool bExternal = false;
    for (size_t k = 0; k < nTracks; ++k) {
        const CTrackSamples& track = index.GetTrack(k);
        const CBox* pTrak = TrakAt(pRoot, track.GetInfo().nTrakOffset);
        if (pTrak && !IsSelfContained(pTrak, ctx.GetReader())) bExternal = true;
        CheckNotes(ctx, track, pTrak);
        CheckChunks(ctx, track, pTrak, data);
        bool bVideo = std::equal(track.GetInfo().handler, track.GetInfo().handler + 4, "vide");
        CheckRuns(ctx, track, boxes, data, bVideo);
    }
    // Items of a meta box (HEIF) and tracks of other files keep data no sample names.
    if (bExternal || FindChild(pRoot, "meta")) return;
    data.ForEachUnused([&ctx](const CBox* pMdat) { ctx.Add(ECheck::DataUnused, pMdat); });
}
