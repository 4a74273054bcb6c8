// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/samples/FragmentSamples.h"

#include <algorithm>
#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/fields/FieldCursor.h"

namespace {

// tfhd flags
constexpr uint32_t kBaseDataOffset = 0x1, kDescriptionIndex = 0x2, kDefaultDuration = 0x8, kDefaultSize = 0x10,
                   kDefaultFlags = 0x20, kBaseIsMoof = 0x20000;
// trun flags
constexpr uint32_t kDataOffset = 0x1, kFirstFlags = 0x4, kDuration = 0x100, kSize = 0x200, kFlags = 0x400,
                   kComp = 0x800;
constexpr uint32_t kNonSync = 0x10000;   // sample_is_non_sync_sample

bool IsBox(const CBox* p, const char* pszType) { return std::memcmp(p->GetTypeBytes(), pszType, 4) == 0; }

// Where field nBit of a trun entry lies in the entry: -1 when it is absent.
int EntryFieldAt(uint32_t nFlags, uint32_t nBit)
{
    // The bits stand in the order of the entry's fields, so the offset is 4 for each lower bit
    // that is set. With kDuration, kSize and kComp set, kSize lies at 4 and kComp at 8.
    if (!(nFlags & nBit)) return -1;
    int n = 0;
    for (uint32_t b = kDuration; b < nBit; b <<= 1)
        if (nFlags & b) n += 4;
    return n;
}

// A moof's bytes read at once: its many small fields cost a copy each, not
// a read of the file each. Reads outside it go to the file's reader.
class CMoofBytes final : public CByteReader {
public:
    static constexpr int64_t kMost = 256 * 1024;   // a larger moof is read field by field

    explicit CMoofBytes(CByteReader* pReader) : m_pReader(pReader) {}
    // Moves the window to a new moof, so it has to run before that moof's fields are read, else
    // the reads miss the window and go to the file. Of a moof larger than kMost the first kMost
    // bytes are held, and reads beyond them go to the file.
    void Hold(int64_t nOffset, int64_t nEnd)
    {
        // What the file holds of it: a moof's size may claim more.
        m_nStart = nOffset;
        int64_t nSize = std::clamp<int64_t>(std::min(nEnd, m_pReader->GetSize()) - nOffset, 0, kMost);
        m_bytes.resize((size_t)nSize);
        // Shrinks to the count the reader returned, so that after a short read ReadAt does not
        // hand out bytes that were never filled.
        m_bytes.resize(nSize > 0 ? m_pReader->ReadAt(nOffset, m_bytes.data(), (uint32_t)nSize) : 0);
    }
    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        if (nPosition >= m_nStart && nPosition - m_nStart + (int64_t)nCount <= (int64_t)m_bytes.size()) {
            std::memcpy(pBuffer, m_bytes.data() + (nPosition - m_nStart), nCount);
            return nCount;
        }
        return m_pReader->ReadAt(nPosition, pBuffer, nCount);
    }
    int64_t GetSize() const override { return m_pReader->GetSize(); }

private:
    CByteReader* m_pReader;
    int64_t m_nStart = 0;
    std::vector<unsigned char> m_bytes;
};

}  // namespace

// The one pass over the moofs.
class CFragmentPass {
public:
    CFragmentPass(CByteReader* pReader, CFragmentTracks& tracks, std::vector<FRAGMENT_ORDER>* pOrder)
        : m_pReader(pReader), m_moof(pReader), m_tracks(tracks), m_pOrder(pOrder),
          m_nFileSize((uint64_t)std::max<int64_t>(0, pReader->GetSize()))
    {
    }

    void Moof(const CBox* pMoof, uint32_t nFragment);

private:
    // Places the traf; returns where its data ends (the next traf's base when it names none).
    uint64_t Traf(const BOX_PLACE& moof, const BOX_PLACE& traf, uint32_t nFragment, uint64_t nImplicitBase);
    // Places the run; returns its data's end.
    uint64_t Run(const BOX_PLACE& trun, FRAGMENT_TRACK* pTrack, uint32_t nTraf, uint64_t nBase, uint64_t nCursor,
                 int64_t* pTime, const CFragmentSamples::TRAF& traf);
    static void Note(FRAGMENT_TRACK* pTrack, ESampleNote eWhat, const BOX_PLACE& box, uint64_t nFirst, uint64_t nSecond)
    {
        SAMPLE_NOTE note{eWhat, {}, box.nOffset, nFirst, nSecond};
        std::memcpy(note.box, box.type, 4);
        pTrack->pNotes->push_back(note);
    }

    CByteReader* m_pReader;   // the file's, which the samples keep
    CMoofBytes m_moof;        // the moof being placed, for its fields
    CFragmentTracks& m_tracks;
    std::vector<FRAGMENT_ORDER>* m_pOrder;
    const uint64_t m_nFileSize;
    std::vector<unsigned char> m_entries;
};

void CFragmentPass::Moof(const CBox* pMoof, uint32_t nFragment)
{
    BOX_PLACE moof = PlaceOf(pMoof, -1);
    m_moof.Hold(moof.nOffset, moof.nEnd);
    // The first traf's data begins, when it names no base, at the moof.
    uint64_t nImplicit = (uint64_t)moof.nOffset;
    // Each traf returns where its data ended, which is the base of the next traf that names none.
    // With a moof at 1000 and a first traf whose run has data_offset 500 and 200 bytes of samples,
    // the second traf's implicit base is 1700.
    for (const CBox* p = pMoof->GetFirstChild(); p; p = p->GetNextSibling())
        if (IsBox(p, "traf")) nImplicit = Traf(moof, PlaceOf(p, moof.nEnd), nFragment, nImplicit);
}

uint64_t CFragmentPass::Traf(const BOX_PLACE& moof, const BOX_PLACE& trafPlace, uint32_t nFragment, uint64_t nImplicit)
{
    BOX_PLACE tfhd = FindChildPlace(trafPlace, "tfhd");
    // Without a readable tfhd the traf adds nothing, and the implicit base passes through
    // unchanged to the next one.
    if (!tfhd.IsThere()) return nImplicit;
    CFieldCursor cur = PayloadCursor(&m_moof, tfhd);
    uint64_t nFlags = 0, nTrackId = 0;
    if (!cur.Skip(1) || !cur.ReadUnsigned(3, nFlags) || !cur.ReadUnsigned(4, nTrackId)) return nImplicit;
    // A null track does not end the work: the traf's runs are still measured, because a later
    // traf's data may begin where they end.
    FRAGMENT_TRACK* pTrack = m_tracks.TrackOf((uint32_t)nTrackId);
    if (pTrack) pTrack->pSamples->m_pReader = m_pReader;

    CFragmentSamples::TRAF traf{};
    traf.nMoofOffset = moof.nOffset;
    traf.nTrafOffset = trafPlace.nOffset;
    traf.nTfhdPayload = tfhd.nPayload;
    traf.nTfdtBox = -1;
    traf.nFragment = nFragment;
    traf.nTfhdFlags = (uint32_t)nFlags;
    traf.nTfhdHeader = (uint8_t)(tfhd.nPayload - tfhd.nOffset);
    const TRACK_EXTENDS* pTrex = pTrack ? pTrack->pExtends : nullptr;
    // The trex values go in first, so that the tfhd fields read below replace just those they
    // give.
    if (pTrex) {
        pTrack->pSamples->m_nTrexPayload = pTrex->nPayload;
        pTrack->pSamples->m_nTrexOffset = pTrex->nOffset;
        traf.nDescription = pTrex->nDescriptionIndex;
        traf.nDuration = pTrex->nDuration;
        traf.nSize = pTrex->nSize;
        traf.nFlags = pTrex->nFlags;
    } else if (pTrack && !pTrack->bTrexNoted) {
        pTrack->bTrexNoted = true;
        Note(pTrack, ESampleNote::NoTrackExtends, tfhd, nTrackId, 0);
    }
    uint64_t nBase = nImplicit;
    bool bGood = true;
    // The optional tfhd fields follow in the order of the reads from here on, so these may not be
    // reordered. base_data_offset has 8 bytes, the others 4.
    if (nFlags & kBaseDataOffset) bGood = cur.ReadUnsigned(8, nBase);
    auto Default = [&](uint32_t nBit, uint32_t* pValue) {
        uint64_t n = 0;
        if (!bGood || !(nFlags & nBit)) return;
        bGood = cur.ReadUnsigned(4, n);
        if (bGood) *pValue = (uint32_t)n;
    };
    Default(kDescriptionIndex, &traf.nDescription);
    Default(kDefaultDuration, &traf.nDuration);
    Default(kDefaultSize, &traf.nSize);
    Default(kDefaultFlags, &traf.nFlags);
    if (!bGood) return nImplicit;   // a tfhd cut short: where its data lies is not known
    if (!(nFlags & kBaseDataOffset) && (nFlags & kBaseIsMoof)) nBase = (uint64_t)moof.nOffset;

    // The decode time: the tfdt's, or where the track's samples left off.
    BOX_PLACE tfdt = FindChildPlace(trafPlace, "tfdt");
    int64_t nTime = 0;
    if (tfdt.IsThere()) {
        CFieldCursor t = PayloadCursor(&m_moof, tfdt);
        uint64_t nVersion = 0, n = 0;
        if (t.ReadUnsigned(1, nVersion) && t.Skip(3) && t.ReadUnsigned(nVersion == 1 ? 8 : 4, n)) {
            traf.nTfdtBox = tfdt.nOffset;
            traf.nTfdtHeader = (uint8_t)(tfdt.nPayload - tfdt.nOffset);
            traf.nTfdt = n;
            traf.nTfdtVersion = (uint8_t)nVersion;
            nTime = (int64_t)n;
        }
    }
    // Without a tfdt, a track's first traf goes on from the end of the sample tables and a later
    // one from the end of the traf before: with tables that end at 9000 and two such trafs of 3000
    // each, they begin at 9000 and 12000.
    if (traf.nTfdtBox < 0 && pTrack) nTime = pTrack->bTimeKnown ? pTrack->nNextTime : pTrack->nTableEndTime;

    uint32_t nTraf = 0;
    if (pTrack) {
        nTraf = (uint32_t)pTrack->pSamples->m_vecTrafs.size();
        pTrack->pSamples->m_vecTrafs.push_back(traf);
    }
    uint64_t nCursor = nBase;
    // nBase serves the runs that have a data_offset, nCursor those that begin where the run before
    // ended. nTime runs on through both kinds.
    for (const CBox* p = trafPlace.pBox->GetFirstChild(); p; p = p->GetNextSibling())
        if (IsBox(p, "trun")) nCursor = Run(PlaceOf(p, trafPlace.nEnd), pTrack, nTraf, nBase, nCursor, &nTime, traf);
    if (pTrack) {
        pTrack->nNextTime = nTime;
        pTrack->bTimeKnown = true;
    }
    return nCursor;
}

uint64_t CFragmentPass::Run(const BOX_PLACE& trun, FRAGMENT_TRACK* pTrack, uint32_t nTraf, uint64_t nBase,
                            uint64_t nCursor, int64_t* pTime, const CFragmentSamples::TRAF& traf)
{
    CFieldCursor cur = PayloadCursor(&m_moof, trun);
    uint64_t nVersion = 0, nFlags = 0, nCount = 0, nDataOffset = 0, nFirstFlags = 0;
    if (!cur.ReadUnsigned(1, nVersion) || !cur.ReadUnsigned(3, nFlags) || !cur.ReadUnsigned(4, nCount)) return nCursor;
    if ((nFlags & kDataOffset) && !cur.ReadUnsigned(4, nDataOffset)) return nCursor;
    if ((nFlags & kFirstFlags) && !cur.ReadUnsigned(4, nFirstFlags)) return nCursor;
    CFragmentSamples::RUN run{};
    // The flags take the low 24 bits and the version the top 8, so flag tests work on the joined
    // value: version 1 with flags 0x301 gives 0x01000301.
    run.nFlags = (uint32_t)nFlags | (uint32_t)nVersion << 24;
    run.nTraf = nTraf;
    run.nTrunOffset = trun.nOffset;
    run.nHeader = (uint8_t)(trun.nPayload - trun.nOffset);
    run.nFirstFlags = (uint32_t)nFirstFlags;
    uint32_t nEntrySize = 0;
    for (uint32_t b : {kDuration, kSize, kFlags, kComp})
        if (nFlags & b) nEntrySize += 4;
    run.nEntrySize = (uint8_t)nEntrySize;
    run.nEntriesAt = (uint8_t)(cur.GetPos() - trun.nOffset);
    const int64_t nEntries = cur.GetPos();

    // Entries past the box are not there.
    const bool bKeep = pTrack && !pTrack->bEnded;
    uint64_t nHere = nCount;
    if (nEntrySize > 0) {
        // A trun that claims 10 entries of 8 bytes with 60 bytes left holds 7. With an entry size
        // of 0 the box gives no such limit, so that case is bounded by the file's size below.
        nHere = std::min<uint64_t>(nCount, (uint64_t)cur.GetLeft() / nEntrySize);
        if (nHere < nCount && bKeep) Note(pTrack, ESampleNote::CountPastBox, trun, nCount, nHere);
    }
    // The run's data: from data_offset past the base, or right after the run before.
    int64_t nSigned = (int64_t)(int32_t)(uint32_t)nDataOffset;
    uint64_t nStart = nCursor;
    bool bBefore = false;
    if (nFlags & kDataOffset) {
        // data_offset is signed, and the unsigned sum wraps to the right place for a negative one:
        // base 1000 and -200 give 800.
        nStart = nBase + (uint64_t)nSigned;
        // Set when the data would begin before the file does, as with base 100 and -200; nStart
        // has then wrapped to a huge number.
        bBefore = nSigned < 0 && (uint64_t)(-nSigned) > nBase;
    }
    run.nDataOffset = nStart;
    run.nTime = *pTime;

    CFragmentSamples* pSamples = bKeep ? pTrack->pSamples : nullptr;
    const uint64_t nAlready = bKeep ? pTrack->nTableSamples + pSamples->m_nCount : 0;
    if (bKeep) {
        run.nFirst = pSamples->m_nCount;
        run.nMark = (uint32_t)pSamples->m_vecMarks.size();
    }
    uint64_t nTaken = 0, nBytes = 0, nDuration = 0;
    bool bCut = false;
    if (nEntrySize == 0) {
        // Defaults alone: the samples are counted, not walked. A run of them
        // holds no more samples than the file has bytes.
        const uint64_t nSize = traf.nSize, nEach = traf.nDuration;
        if (bKeep) {
            uint64_t nTake = nHere, nSecond = 0;
            ESampleNote eWhy = ESampleNote::SamplePastFile;
            // Keeps the lowest limit and its reason. A limit equal to the current count changes
            // nothing, so an empty run is not cut, and of two equal limits the one tried first
            // names the reason.
            auto Limit = [&](uint64_t n, ESampleNote e, uint64_t nAt) {
                if (n >= nTake) return;
                nTake = n;
                eWhy = e;
                nSecond = nAt;
                bCut = true;
            };
            if (bBefore || nStart > m_nFileSize) {
                // Empty samples too lie where their data would: not past the file.
                Limit(0, ESampleNote::SamplePastFile, nStart + nSize);
            } else if (nSize > 0) {
                // In a file of 1000 bytes, samples of 30 from 900 on fit 3 times; the note then
                // tells where the fourth would end, 900 + 4 * 30 = 1020.
                uint64_t nFit = nStart <= m_nFileSize ? (m_nFileSize - nStart) / nSize : 0;
                Limit(nFit, ESampleNote::SamplePastFile, nStart + (nFit + 1) * nSize);
                // The track's bytes together may not exceed the file's, which bounds runs that
                // point at the same data again and again. pTrack->nBytes never passes m_nFileSize,
                // so the subtraction cannot wrap.
                Limit((m_nFileSize - pTrack->nBytes) / nSize, ESampleNote::SamplesPastFile, m_nFileSize);
            }
            // When nSize is 0 and the start lies in the file, this is the only bound on the count.
            Limit(m_nFileSize > nAlready ? m_nFileSize - nAlready : 0, ESampleNote::TooManySamples, m_nFileSize);
            if (bCut) Note(pTrack, eWhy, trun, nAlready + nTake + 1, nSecond);
            const uint64_t nFirst = pSamples->m_nCount;
            // Blocks count the track's fragment samples, not the run's, so a run may share its
            // first block with the run before: 10 samples from index 60 touch blocks 0 and 1.
            // m_vecBlockMax holds exactly the blocks begun so far, so one push a step is enough.
            for (uint64_t b = nFirst / CFragmentSamples::kMarkEvery;
                 nTake > 0 && b <= (nFirst + nTake - 1) / CFragmentSamples::kMarkEvery; ++b) {
                if (b >= pSamples->m_vecBlockMax.size()) pSamples->m_vecBlockMax.push_back(0);
                pSamples->m_vecBlockMax[(size_t)b] = std::max<uint32_t>(pSamples->m_vecBlockMax[(size_t)b], traf.nSize);
            }
            pTrack->nBytes += nTake * nSize;
            run.nBytes = nTake * nSize;
            run.nDuration = nTake * nEach;
            nTaken = nTake;
        }
        // The totals cover all samples of the trun, also those cut, since the next run's data and
        // time follow the whole trun.
        nBytes = nHere * nSize;
        nDuration = nHere * nEach;
    } else {
        // Entries, read in blocks.
        const uint32_t nPerBlock = std::max<uint32_t>(1, 65536 / nEntrySize);
        const int nDurationAt = EntryFieldAt(run.nFlags, kDuration), nSizeAt = EntryFieldAt(run.nFlags, kSize);
        for (uint64_t j = 0; j < nHere; ++j) {
            if (j % nPerBlock == 0) {
                uint64_t n = std::min<uint64_t>(nPerBlock, nHere - j);
                m_entries.resize((size_t)(n * nEntrySize));
                CFieldCursor block = cur.Window(nEntries + (int64_t)(j * nEntrySize), n * nEntrySize);
                // A block that cannot be read counts as zeros rather than what the block before
                // left in m_entries.
                if (!block.Read(m_entries.data(), (uint32_t)m_entries.size()))
                    std::fill(m_entries.begin(), m_entries.end(), 0);
            }
            const unsigned char* e = m_entries.data() + (size_t)(j % nPerBlock) * nEntrySize;
            uint32_t nSampleDuration = nDurationAt >= 0 ? ReadU32(e + nDurationAt) : traf.nDuration;
            uint32_t nSampleSize = nSizeAt >= 0 ? ReadU32(e + nSizeAt) : traf.nSize;
            if (bKeep && !bCut) {
                uint64_t nIndex = pSamples->m_nCount + j;
                // A mark holds the totals before sample j, at j = 0, 64, 128 and so on, which lets
                // Seek begin its walk there.
                if (j % CFragmentSamples::kMarkEvery == 0 && nHere > CFragmentSamples::kMarkEvery)
                    pSamples->m_vecMarks.push_back({nBytes, nDuration});
                if (nIndex % CFragmentSamples::kMarkEvery == 0) pSamples->m_vecBlockMax.push_back(0);
                uint64_t nAt = nStart + nBytes;
                if (bBefore || nAt > m_nFileSize || nSampleSize > m_nFileSize - nAt) {
                    Note(pTrack, ESampleNote::SamplePastFile, trun, nAlready + j + 1, nAt + nSampleSize);
                    bCut = true;
                } else if (nSampleSize > m_nFileSize - pTrack->nBytes) {
                    Note(pTrack, ESampleNote::SamplesPastFile, trun, nAlready + j + 1, m_nFileSize);
                    bCut = true;
                } else {
                    pTrack->nBytes += nSampleSize;
                    pSamples->m_vecBlockMax.back() = std::max(pSamples->m_vecBlockMax.back(), nSampleSize);
                    nTaken = j + 1;
                    run.nBytes = nBytes + nSampleSize;
                    run.nDuration = nDuration + nSampleDuration;
                }
            }
            nBytes += nSampleSize;
            nDuration += nSampleDuration;
        }
    }
    if (bKeep) {
        // A run with no sample kept is not stored: Seek and Advance count on each stored run
        // having at least one.
        if (nTaken > 0) {
            run.nCount = (uint32_t)nTaken;
            m_pOrder->push_back({pTrack->nIndex, (uint32_t)pSamples->m_vecRuns.size()});
            pSamples->m_vecRuns.push_back(run);
            pSamples->m_nCount += nTaken;
        }
        // Marks of a run that holds 64 samples or fewer are never looked at;
        // nor is a block begun for a sample left out.
        if (pSamples->m_vecMarks.size() > run.nMark && nTaken <= CFragmentSamples::kMarkEvery)
            pSamples->m_vecMarks.resize(run.nMark);
        // If the sample of index 64 began block 1 and was then left out, m_nCount is 64, (64 + 63)
        // / 64 is 1, and block 1 goes.
        while (pSamples->m_vecBlockMax.size() >
               (pSamples->m_nCount + CFragmentSamples::kMarkEvery - 1) / CFragmentSamples::kMarkEvery)
            pSamples->m_vecBlockMax.pop_back();
        // Later runs of this track are then measured but not kept, so its sample numbers have no
        // gap.
        if (bCut) pTrack->bEnded = true;
    }
    *pTime = (int64_t)((uint64_t)*pTime + nDuration);
    return nStart + nBytes;
}

void PlaceFragments(CByteReader* pReader, const CBox* pRoot, CFragmentTracks& tracks, std::vector<FRAGMENT_ORDER>* pOrder)
{
    if (!pRoot) return;
    CFragmentPass pass(pReader, tracks, pOrder);
    uint32_t nFragment = 0;
    for (const CBox* p = pRoot->GetFirstChild(); p; p = p->GetNextSibling())
        if (IsBox(p, "moof")) pass.Moof(p, ++nFragment);
}

CFragmentSamples::ENTRY CFragmentSamples::EntryOf(const RUN& run, uint32_t j) const
{
    const TRAF& traf = m_vecTrafs[run.nTraf];
    ENTRY e{traf.nDuration, traf.nSize, traf.nFlags, 0};
    // first_sample_flags replace the default for sample 0; should the entries carry flags of their
    // own, those are read last and win.
    if (j == 0 && (run.nFlags & kFirstFlags)) e.nFlags = run.nFirstFlags;
    if (run.nEntrySize == 0) return e;
    // run has to be an element of m_vecRuns, not a copy, for this to give its index.
    size_t nRun = (size_t)(&run - m_vecRuns.data());
    // Opening a run's table is skipped while calls stay in the same run. As this state changes in
    // const methods, one object may not be read from two threads at once.
    if (m_nEntriesRun != nRun) {
        int64_t nStart = run.nTrunOffset + run.nEntriesAt;
        m_entries.Open(m_pReader, nStart, nStart + (int64_t)run.nCount * run.nEntrySize, run.nCount, run.nEntrySize);
        m_nEntriesRun = nRun;
    }
    const unsigned char* b = m_entries.Entry(j);
    int n = 0;
    // Steps n past each field that is there and reads at its old value, so the order of these four
    // lines is the order in the entry. With size and composition offset alone, they lie at 0 and
    // 4.
    if (run.nFlags & kDuration) e.nDuration = ReadU32(b + (n += 4) - 4);
    if (run.nFlags & kSize) e.nSize = ReadU32(b + (n += 4) - 4);
    if (run.nFlags & kFlags) e.nFlags = ReadU32(b + (n += 4) - 4);
    if (run.nFlags & kComp) e.nComp = (int32_t)ReadU32(b + (n += 4) - 4);
    return e;
}

void CFragmentSamples::Seek(uint64_t i, POS* p) const
{
    *p = POS();
    p->nIndex = i;
    // Past the last sample the position holds just its index; Read may not be called on it.
    if (i >= m_nCount) return;
    size_t lo = 0, hi = m_vecRuns.size();
    // Run lo begins at or before i, and run hi, if there is one, after it. With runs that begin at
    // 0, 10 and 25, i = 12 ends at lo = 1, and j is 2.
    while (hi - lo > 1) {
        size_t mid = lo + (hi - lo) / 2;
        if (m_vecRuns[mid].nFirst <= i) lo = mid;
        else hi = mid;
    }
    const RUN& run = m_vecRuns[lo];
    uint32_t j = (uint32_t)(i - run.nFirst);
    uint64_t nBytes = 0, nTime = 0;
    // If neither size nor duration varies within the run, the sums are products and no entry is
    // read, even where entries give flags or composition offsets.
    if (run.nEntrySize == 0 || !(run.nFlags & (kSize | kDuration))) {
        const TRAF& traf = m_vecTrafs[run.nTraf];
        nBytes = (uint64_t)j * traf.nSize;
        nTime = (uint64_t)j * traf.nDuration;
    } else {
        uint32_t nFrom = 0;
        if (run.nCount > kMarkEvery) {
            // For j = 130 this is the run's third mark, taken before sample 128, so two entries
            // are left to walk. Shorter runs have no marks and are walked from their start.
            const MARK& mark = m_vecMarks[run.nMark + j / kMarkEvery];
            nBytes = mark.nBytes;
            nTime = mark.nTime;
            nFrom = (uint32_t)(j / kMarkEvery * kMarkEvery);
        }
        for (uint32_t t = nFrom; t < j; ++t) {
            ENTRY e = EntryOf(run, t);
            nBytes += e.nSize;
            nTime += e.nDuration;
        }
    }
    p->nRun = lo;
    p->nInRun = j;
    p->nOffset = run.nDataOffset + nBytes;
    p->nTime = (int64_t)((uint64_t)run.nTime + nTime);
}

void CFragmentSamples::Read(const POS& pos, SAMPLE* s) const
{
    const RUN& run = m_vecRuns[pos.nRun];
    const TRAF& traf = m_vecTrafs[run.nTraf];
    ENTRY e = EntryOf(run, pos.nInRun);
    s->nDecodeTime = pos.nTime;
    s->nCompositionTime = (int64_t)((uint64_t)pos.nTime + (uint64_t)(int64_t)e.nComp);
    s->nDuration = e.nDuration;
    s->nSize = e.nSize;
    s->nOffset = pos.nOffset;
    s->bSync = !(e.nFlags & kNonSync);
    s->nDescriptionIndex = traf.nDescription;
    s->nChunk = 0;
    s->nFragment = traf.nFragment;
    s->nRun = (uint32_t)pos.nRun;
}

void CFragmentSamples::Advance(POS* p) const
{
    if (p->nIndex >= m_nCount) return;
    const RUN& run = m_vecRuns[p->nRun];
    // The entry of the sample being left is read first, as its size and duration lead to the next.
    ENTRY e = EntryOf(run, p->nInRun);
    ++p->nIndex;
    if (++p->nInRun < run.nCount) {
        p->nOffset += e.nSize;
        p->nTime = (int64_t)((uint64_t)p->nTime + e.nDuration);
        return;
    }
    // After the last sample nRun equals the number of runs and nIndex equals m_nCount; AddSources
    // and Advance return at once on such a position.
    if (++p->nRun >= m_vecRuns.size()) return;
    p->nInRun = 0;
    // The next run's own start is taken, since its data and time need not follow on from this
    // run's.
    p->nOffset = m_vecRuns[p->nRun].nDataOffset;
    p->nTime = m_vecRuns[p->nRun].nTime;
}

int64_t CFragmentSamples::TfhdFieldAt(const TRAF& traf, uint32_t nBit) const
{
    if (!(traf.nTfhdFlags & nBit)) return -1;
    // version and flags, track_ID, then the fields that are there in order.
    int64_t nAt = traf.nTfhdPayload + 8 + ((traf.nTfhdFlags & kBaseDataOffset) ? 8 : 0);
    // With a payload at 100 and base_data_offset, duration and size present, the walk starts at
    // 116 and finds the duration there and the size at 120.
    for (uint32_t b : {kDescriptionIndex, kDefaultDuration, kDefaultSize, kDefaultFlags}) {
        if (b == nBit) return nAt;
        if (traf.nTfhdFlags & b) nAt += 4;
    }
    return -1;
}

void CFragmentSamples::AddSources(const POS& pos, std::vector<SAMPLE_SOURCE>* pSources) const
{
    if (pos.nIndex >= m_nCount) return;
    const RUN& run = m_vecRuns[pos.nRun];
    const TRAF& traf = m_vecTrafs[run.nTraf];
    auto Add = [pSources](const char* pszType, int64_t nBox, int64_t nEntry, const char* pszWhat, int64_t nOffset,
                          int64_t nSize) {
        SAMPLE_SOURCE s;
        std::memcpy(s.type, pszType, 4);
        s.nBoxOffset = nBox;
        s.nEntry = nEntry;
        s.pszWhat = pszWhat;
        s.nOffset = nOffset;
        s.nSize = nSize;
        pSources->push_back(s);
    };
    const int64_t nTrunFields = run.nTrunOffset + run.nHeader + 8;   // after version, flags and sample_count
    if (run.nEntrySize > 0)
        Add("trun", run.nTrunOffset, pos.nInRun, "sample",
            run.nTrunOffset + run.nEntriesAt + (int64_t)pos.nInRun * run.nEntrySize, run.nEntrySize);
    // A value the entry does not give comes from the tfhd, or else the trex.
    auto AddDefault = [&](uint32_t nTfhdBit, int nTrexField, const char* pszWhat) {
        // nTrexField counts the trex's 4-byte fields from version and flags as 0, so the size is
        // field 4, at payload + 16. An nEntry of -1 tells that the value does not lie in a trun
        // entry.
        int64_t nAt = TfhdFieldAt(traf, nTfhdBit);
        if (nAt >= 0) Add("tfhd", traf.nTfhdPayload - traf.nTfhdHeader, -1, pszWhat, nAt, 4);
        else if (m_nTrexPayload >= 0) Add("trex", m_nTrexOffset, -1, pszWhat, m_nTrexPayload + 4 * nTrexField, 4);
    };
    if (!(run.nFlags & kSize)) AddDefault(kDefaultSize, 4, "default_sample_size");
    if (!(run.nFlags & kDuration)) AddDefault(kDefaultDuration, 3, "default_sample_duration");
    if (!(run.nFlags & kFlags)) {
        // The same precedence as in EntryOf: the entry's flags, then first_sample_flags for sample
        // 0, then the defaults. first_sample_flags follow data_offset when the trun has one.
        if (pos.nInRun == 0 && (run.nFlags & kFirstFlags))
            Add("trun", run.nTrunOffset, -1, "first_sample_flags", nTrunFields + ((run.nFlags & kDataOffset) ? 4 : 0), 4);
        else
            AddDefault(kDefaultFlags, 5, "default_sample_flags");
    }
    if (run.nFlags & kDataOffset) Add("trun", run.nTrunOffset, -1, "data_offset", nTrunFields, 4);
    if (traf.nTfdtBox >= 0)
        Add("tfdt", traf.nTfdtBox, -1, "baseMediaDecodeTime", traf.nTfdtBox + traf.nTfdtHeader + 4,
            traf.nTfdtVersion == 1 ? 8 : 4);
}

FRAGMENT_RUN CFragmentSamples::GetRun(size_t k) const
{
    const RUN& run = m_vecRuns[k];
    const TRAF& traf = m_vecTrafs[run.nTraf];
    FRAGMENT_RUN r;
    r.nFragment = traf.nFragment;
    r.nMoofOffset = traf.nMoofOffset;
    r.nTrafOffset = traf.nTrafOffset;
    r.nTrunOffset = run.nTrunOffset;
    r.nFirstSample = run.nFirst + 1;
    r.nSampleCount = run.nCount;
    r.nDataOffset = run.nDataOffset;
    r.nDataSize = run.nBytes;
    r.nDecodeTime = run.nTime;
    r.nDuration = run.nDuration;
    // The tfdt speaks for the traf's first run.
    r.bHasDecodeTime = traf.nTfdtBox >= 0 && (k == 0 || m_vecRuns[k - 1].nTraf != run.nTraf);
    r.nTfdt = traf.nTfdt;
    return r;
}

// Runs name their traf and marks by index, so moving the vectors here breaks no link.
void CFragmentSamples::Compact()
{
    m_vecTrafs.shrink_to_fit();
    m_vecRuns.shrink_to_fit();
    m_vecMarks.shrink_to_fit();
    m_vecBlockMax.shrink_to_fit();
}

uint32_t CFragmentSamples::GetBlockMaxSize(uint64_t nBlock) const
{
    return nBlock < m_vecBlockMax.size() ? m_vecBlockMax[(size_t)nBlock] : 0;
}
