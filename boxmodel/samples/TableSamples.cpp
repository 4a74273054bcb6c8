// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/samples/TableSamples.h"

#include <algorithm>
#include <cstring>

#include "boxmodel/ByteReader.h"
#include "boxmodel/fields/FieldCursor.h"

namespace {

// Counts from the file add up without wrapping.
uint64_t AddCapped(uint64_t a, uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; }

// Opens the table of a full box whose entry count follows its version and
// flags; returns the count claimed.
uint64_t OpenCountedTable(CByteReader* pReader, const BOX_PLACE& box, uint32_t nEntrySize, CTableReader* pTable)
{
    // The table starts where the cursor stands after the count, so the two reads have to come
    // before GetPos().
    CFieldCursor cur = PayloadCursor(pReader, box);
    uint64_t nCount = 0;
    // A box too short to hold its count opens as an empty table.
    if (!cur.Skip(4) || !cur.ReadUnsigned(4, nCount)) nCount = 0;
    pTable->Open(pReader, cur.GetPos(), box.nEnd, nCount, nEntrySize);
    return nCount;
}

// The last index k with value(marks[k]) <= n; marks[0] is the least.
template <class T, class Value>
size_t LastMarkAtOrBelow(const std::vector<T>& marks, uint64_t n, Value value)
{
    // Keeps value(marks[lo]) <= n < value(marks[hi]), taking the end as above everything. Among
    // equal marks, left by entries that cover no samples, the last is found, which saves walking
    // over those entries. marks must not be empty where the caller uses the index.
    size_t lo = 0, hi = marks.size();
    while (hi - lo > 1) {
        size_t mid = lo + (hi - lo) / 2;
        if (value(marks[mid]) <= n) lo = mid;
        else hi = mid;
    }
    return lo;
}

BOX_PLACE Absent(const char* pszType)
{
    // Stands in for a missing box so that a note can still name its type.
    BOX_PLACE place;
    std::memcpy(place.type, pszType, 4);
    return place;
}

}  // namespace

void CTableSamples::Note(ESampleNote eWhat, const BOX_PLACE& box, uint64_t nFirst, uint64_t nSecond,
                         std::vector<SAMPLE_NOTE>* pNotes) const
{
    SAMPLE_NOTE note{eWhat, {}, box.nOffset, nFirst, nSecond};
    std::memcpy(note.box, box.type, 4);
    pNotes->push_back(note);
}

// The order matters: sizes and times bound the samples, BuildChunks settles m_nCount from them,
// and the composition and sync passes measure their tables against that count. Seek needs the
// marks of all four passes, so the end time comes last.
void CTableSamples::Build(CByteReader* pReader, const TRACK_BOXES& boxes, std::vector<SAMPLE_NOTE>* pNotes)
{
    m_pReader = pReader;
    m_boxes = boxes;
    m_sizes.Open(pReader, boxes.stsz, boxes.stz2, pNotes);
    uint64_t nTimed = BuildTimes(pNotes);
    uint64_t nSized = m_sizes.GetCount();
    // At most one of these notes is made. A missing table is reported only when the other one
    // promises samples, and times for more samples than there are sizes pass without a note.
    if (!m_sizes.IsThere() && nTimed > 0) {
        Note(ESampleNote::TableMissing, Absent("stsz"), nTimed, 0, pNotes);
    } else if (!boxes.stts.IsThere() && nSized > 0) {
        Note(ESampleNote::TableMissing, Absent("stts"), nSized, 0, pNotes);
    } else if (nTimed < nSized) {
        Note(ESampleNote::TimesShort, boxes.stts, nTimed, nSized, pNotes);
    }
    // A sample needs both a time and a size, so the shorter of the two bounds the rest.
    BuildChunks(std::min(nTimed, nSized), pNotes);
    BuildCompositions(pNotes);
    BuildSyncs(pNotes);
    m_nEndTime = 0;
    if (m_nCount > 0) {
        POS pos;
        Seek(m_nCount - 1, &pos);
        // The end of the last sample, not its start; added unsigned because signed overflow is
        // undefined.
        m_nEndTime = (int64_t)((uint64_t)pos.nTime + pos.nDelta);
    }
}

uint64_t CTableSamples::BuildTimes(std::vector<SAMPLE_NOTE>* pNotes)
{
    if (!m_boxes.stts.IsThere()) return 0;
    uint64_t nClaimed = OpenCountedTable(m_pReader, m_boxes.stts, 8, &m_times);
    if (m_times.GetCount() < nClaimed) Note(ESampleNote::CountPastBox, m_boxes.stts, nClaimed, m_times.GetCount(), pNotes);
    uint64_t nSamples = 0, nTime = 0;
    CTableReader::CStream entries(m_times);
    for (uint64_t e = 0; e < m_times.GetCount(); ++e) {
        // Set before the entry is added, so a mark holds the samples and the time ahead of its
        // entry. Seek starts from it and walks fewer than kMarkEvery entries to reach the right
        // one.
        if (e % kMarkEvery == 0) m_vecTimeMarks.push_back({nSamples, (int64_t)nTime});
        const unsigned char* b = entries.Next();
        uint64_t nCount = ReadU32(b);
        // Entries of 3 samples at delta 10 and 2 at delta 20 give 5 samples and a total time of
        // 70.
        nSamples = AddCapped(nSamples, nCount);
        nTime += nCount * ReadU32(b + 4);   // wraps as the format's 64-bit times do
    }
    return nSamples;
}

// Walks stsc, the chunk offsets and the sizes side by side, once each, and counts the samples that
// can be placed up to nWanted. The first sample that doesn't fit the file ends the index, even if
// later chunks would fit, so sample numbers stay without gaps.
void CTableSamples::BuildChunks(uint64_t nWanted, std::vector<SAMPLE_NOTE>* pNotes)
{
    m_nCount = 0;
    if (nWanted == 0) return;
    // stco wins when both are there; Seek's callers and AddSources depend on the same choice.
    const BOX_PLACE& offsets = m_boxes.stco.IsThere() ? m_boxes.stco : m_boxes.co64;
    if (!offsets.IsThere()) return Note(ESampleNote::TableMissing, Absent("stco"), nWanted, 0, pNotes);
    if (!m_boxes.stsc.IsThere()) return Note(ESampleNote::TableMissing, Absent("stsc"), nWanted, 0, pNotes);
    uint64_t nClaimed = OpenCountedTable(m_pReader, offsets, m_boxes.stco.IsThere() ? 4 : 8, &m_chunks);
    m_nChunkCount = m_chunks.GetCount();
    if (m_nChunkCount < nClaimed) Note(ESampleNote::CountPastBox, offsets, nClaimed, m_nChunkCount, pNotes);
    nClaimed = OpenCountedTable(m_pReader, m_boxes.stsc, 12, &m_chunkEntries);
    if (m_chunkEntries.GetCount() < nClaimed)
        Note(ESampleNote::CountPastBox, m_boxes.stsc, nClaimed, m_chunkEntries.GetCount(), pNotes);

    // Every sample placed: its bytes in the file, and all the bytes no more than the file's.
    const uint64_t nFileSize = (uint64_t)std::max<int64_t>(0, m_pReader->GetSize());
    const uint32_t nConstant = m_sizes.GetConstant();
    uint64_t i = 0, nBytes = 0;
    bool bCut = false;
    // i is the number of samples placed so far, so i + 1 is the number, from 1, of the one that
    // fails. A shared size exists only in stsz, so that box is named then; otherwise the note goes
    // to the chunk offsets.
    auto Cut = [&](ESampleNote eWhy, uint64_t nSecond) {
        Note(eWhy, m_sizes.IsConstant() ? m_boxes.stsz : offsets, i + 1, nSecond, pNotes);
        bCut = true;
    };
    // The entries in use: first chunks that rise and stay among the chunks,
    // each checked as the one before it is placed (it says where that one's
    // chunks end), so entries past the samples are not read at all.
    auto Check = [&](uint64_t e, uint64_t nFirst, uint64_t nPrevious) {
        if (nFirst <= nPrevious) Note(ESampleNote::ChunkOrder, m_boxes.stsc, e, nFirst, pNotes);
        else if (nFirst > m_nChunkCount) Note(ESampleNote::ChunkPastCount, m_boxes.stsc, e, nFirst, pNotes);
        else return true;
        return false;
    };
    const uint64_t nEntries = m_chunkEntries.GetCount();
    CTableReader::CStream stsc(m_chunkEntries);
    uint64_t nFirst = 0, nPerChunk = 0;   // of the entry being placed
    m_nChunkEntryCount = 0;
    if (nEntries > 0) {
        const unsigned char* b = stsc.Next();
        // With 0 as the one before, a first_chunk of 0 fails as out of order. If entry 0 fails, no
        // entry is used and no sample placed.
        if (Check(0, ReadU32(b), 0)) {
            m_nChunkEntryCount = 1;
            nFirst = ReadU32(b);
            nPerChunk = ReadU32(b + 4);
        }
    }
    CSampleSizes::CStream sizes(m_sizes);
    CTableReader::CStream chunks(m_chunks);
    const bool bWide = m_chunks.GetEntrySize() == 8;
    uint64_t nChunksRead = 0;
    for (uint64_t e = 0; e < m_nChunkEntryCount && i < nWanted && !bCut; ++e) {
        // If no usable entry follows, this one runs through the last chunk. A rejected entry
        // leaves this default in place, and as m_nChunkEntryCount doesn't grow, the loop ends
        // after the current entry.
        uint64_t nNextFirst = m_nChunkCount + 1, nNextPerChunk = 0;
        if (e + 1 < nEntries) {
            const unsigned char* b = stsc.Next();
            if (Check(e + 1, ReadU32(b), nFirst)) {
                m_nChunkEntryCount = e + 2;
                nNextFirst = ReadU32(b);
                nNextPerChunk = ReadU32(b + 4);
            }
        }
        // The samples ahead of entry e, for Seek.
        if (e % kMarkEvery == 0) m_vecChunkMarks.push_back(i);
        // An entry with no samples per chunk skips its whole range at once instead of stepping
        // through it.
        for (uint64_t c = nFirst; nPerChunk > 0 && c < nNextFirst && i < nWanted && !bCut; ++c) {
            // The chunks in order (those of empty entries passed over).
            if (nChunksRead + 1 != c) chunks = CTableReader::CStream(m_chunks, c - 1);
            const unsigned char* b = chunks.Next();
            nChunksRead = c;
            uint64_t nOffset = bWide ? ReadU64(b) : ReadU32(b);
            // The last chunk may hold more than is wanted; the surplus is ignored.
            uint64_t n = std::min(nPerChunk, nWanted - i);
            // With one size the chunk is settled by division, without a step per sample. nFit is
            // what the file holds from the chunk's offset on, nRoom what the total still allows;
            // the smaller one decides which note is made.
            if (nConstant) {
                uint64_t nFit = nOffset <= nFileSize ? (nFileSize - nOffset) / nConstant : 0;
                uint64_t nRoom = (nFileSize - nBytes) / nConstant;
                if (n > nFit && nFit <= nRoom) {
                    i += nFit;
                    // In a file of 1000 bytes, a chunk at 900 with 5 samples of 30 has nFit 3:
                    // three are kept, and the note names the fourth, ending at 900 + 4 * 30 =
                    // 1020.
                    Cut(ESampleNote::SamplePastFile, nOffset + (nFit + 1) * nConstant);
                } else if (n > nRoom) {
                    i += nRoom;
                    Cut(ESampleNote::SamplesPastFile, nFileSize);
                } else {
                    i += n;
                    nBytes += n * nConstant;
                }
                continue;
            }
            for (uint64_t j = 0; j < n; ++j, ++i) {
                // Each block of kMarkEvery samples opens with the bytes of all samples before it
                // and a largest size still to be found. Sample 0 opens the first block, so back()
                // below has an element.
                if (i % kMarkEvery == 0) {
                    m_vecSizeMarks.push_back(nBytes);
                    m_vecBlockMax.push_back(0);
                }
                uint32_t nSize = sizes.Next();
                // Compared by subtraction, after the offset is known to lie in the file, so a huge
                // offset can't wrap the sum and pass.
                if (nOffset > nFileSize || nSize > nFileSize - nOffset) {
                    Cut(ESampleNote::SamplePastFile, nOffset + nSize);
                    break;
                }
                // Chunks may overlap, so each sample can lie inside the file while together they
                // exceed it. This bound holds the total to the file's size.
                if (nSize > nFileSize - nBytes) {
                    Cut(ESampleNote::SamplesPastFile, nFileSize);
                    break;
                }
                m_vecBlockMax.back() = std::max(m_vecBlockMax.back(), nSize);
                nBytes += nSize;
                nOffset += nSize;
            }
        }
        nFirst = nNextFirst;
        nPerChunk = nNextPerChunk;
    }
    m_nCount = i;
    // After a cut the reason has been noted already, so the shortfall isn't reported a second
    // time.
    if (!bCut && i < nWanted) Note(ESampleNote::ChunksShort, m_boxes.stsc, i, nWanted, pNotes);
}

void CTableSamples::BuildCompositions(std::vector<SAMPLE_NOTE>* pNotes)
{
    m_nCompCovered = 0;
    if (!m_boxes.ctts.IsThere() || m_nCount == 0) return;
    uint64_t nClaimed = OpenCountedTable(m_pReader, m_boxes.ctts, 8, &m_comps);
    if (m_comps.GetCount() < nClaimed) Note(ESampleNote::CountPastBox, m_boxes.ctts, nClaimed, m_comps.GetCount(), pNotes);
    CTableReader::CStream entries(m_comps);
    // Stops once every indexed sample is covered; entries beyond that are neither read nor marked.
    for (uint64_t e = 0; e < m_comps.GetCount() && m_nCompCovered < m_nCount; ++e) {
        if (e % kMarkEvery == 0) m_vecCompMarks.push_back(m_nCompCovered);
        m_nCompCovered = AddCapped(m_nCompCovered, ReadU32(entries.Next()));
    }
    if (m_nCompCovered < m_nCount) Note(ESampleNote::CompositionShort, m_boxes.ctts, m_nCompCovered, m_nCount, pNotes);
    // Clamped after the note, since the last entry may reach past the samples. From here on
    // m_nCompCovered is the first index without an offset.
    m_nCompCovered = std::min(m_nCompCovered, m_nCount);
}

// Rising entries stay in the file and only every kMarkEvery-th is kept in memory. One that doesn't
// rise switches to a sorted copy in m_vecSyncs, as the binary search in Seek needs order.
void CTableSamples::BuildSyncs(std::vector<SAMPLE_NOTE>* pNotes)
{
    m_nSyncCount = 0;
    m_bSyncSorted = false;
    m_vecSyncs.clear();
    if (!m_boxes.stss.IsThere()) return;
    uint64_t nClaimed = OpenCountedTable(m_pReader, m_boxes.stss, 4, &m_syncs);
    if (m_syncs.GetCount() < nClaimed) Note(ESampleNote::CountPastBox, m_boxes.stss, nClaimed, m_syncs.GetCount(), pNotes);
    uint64_t nPrevious = 0;
    bool bRising = true, bPastNoted = false;
    CTableReader::CStream entries(m_syncs);
    for (uint64_t k = 0; k < m_syncs.GetCount(); ++k) {
        uint64_t n = ReadU32(entries.Next());
        if (n > m_nCount) {
            if (!bPastNoted) Note(ESampleNote::SyncPastCount, m_boxes.stss, k, n, pNotes);
            bPastNoted = true;
            if (bRising) break;   // those after it are past the samples too
            // Once the order is broken, later entries may still name samples that exist, so the
            // pass goes on.
            continue;
        }
        // nPrevious starts at 0, so an entry of 0 counts as out of order, as does a repeated
        // sample. Noted once only, since bRising is false afterwards.
        if (n <= nPrevious && bRising) {
            Note(ESampleNote::SyncOrder, m_boxes.stss, k, n, pNotes);
            bRising = false;
        }
        nPrevious = std::max(nPrevious, n);
        if (bRising) m_nSyncCount = k + 1;
    }
    if (bRising) {
        for (uint64_t k = 0; k < m_nSyncCount; k += kMarkEvery) m_vecSyncMarks.push_back(m_syncs.U32(k));
        return;
    }
    // Out of order: the entries that name a sample, sorted, each sample once.
    for (uint64_t k = 0; k < m_syncs.GetCount(); ++k) {
        uint64_t n = m_syncs.U32(k);
        if (n >= 1 && n <= m_nCount) m_vecSyncs.push_back({(uint32_t)n, (uint32_t)k});
    }
    // Stable, so that equal samples keep file order and unique keeps the earliest entry: 5, 3, 5
    // becomes sample 3 from entry 1 and sample 5 from entry 0.
    std::stable_sort(m_vecSyncs.begin(), m_vecSyncs.end(), [](const SYNC& a, const SYNC& b) { return a.nSample < b.nSample; });
    m_vecSyncs.erase(std::unique(m_vecSyncs.begin(), m_vecSyncs.end(),
                                 [](const SYNC& a, const SYNC& b) { return a.nSample == b.nSample; }),
                     m_vecSyncs.end());
    m_vecSyncs.shrink_to_fit();
    m_bSyncSorted = true;
    m_nSyncCount = m_vecSyncs.size();
}

uint64_t CTableSamples::EntryFirstChunk(uint64_t nEntry) const
{
    // The value past the last entry closes its range, so a difference of neighbours is a number of
    // chunks: with 10 chunks and a last entry starting at 7, 11 - 7 = 4.
    return nEntry < m_nChunkEntryCount ? m_chunkEntries.U32(nEntry, 0) : m_nChunkCount + 1;
}

uint64_t CTableSamples::BytesBefore(uint64_t nIndex) const
{
    if (m_sizes.IsConstant()) return nIndex * m_sizes.GetConstant();
    if (m_vecSizeMarks.empty()) return 0;
    // Held to the last mark, because nIndex may be the end of the samples, where no new block was
    // opened. The loop then adds the sizes from the mark on.
    size_t k = std::min<size_t>((size_t)(nIndex / kMarkEvery), m_vecSizeMarks.size() - 1);
    uint64_t n = m_vecSizeMarks[k];
    for (uint64_t i = k * kMarkEvery; i < nIndex; ++i) n += m_sizes.Get(i);
    return n;
}

CTableSamples::SYNC CTableSamples::SyncAt(uint64_t k) const
{
    // nEntry is the place in the stss box, which differs from k once the entries are sorted;
    // AddSources needs it to find the bytes.
    if (m_bSyncSorted) return k < m_vecSyncs.size() ? m_vecSyncs[(size_t)k] : SYNC{0, 0};
    return SYNC{m_syncs.U32(k), (uint32_t)k};
}

uint64_t CTableSamples::FindSync(uint64_t i) const
{
    // Takes and returns indexes from 0, with m_nCount for no sync sample from i on. Without an
    // stss each sample is a sync sample, so i is its own answer.
    if (i >= m_nCount) return m_nCount;
    if (!m_boxes.stss.IsThere()) return i;
    POS pos;
    Seek(i, &pos);
    // nNextSync is a sample number from 1, with 0 for none, hence the - 1.
    return pos.nNextSync ? pos.nNextSync - 1 : m_nCount;
}

uint64_t CTableSamples::GetSyncCount() const { return m_boxes.stss.IsThere() ? m_nSyncCount : m_nCount; }

uint32_t CTableSamples::GetBlockMaxSize(uint64_t nBlock) const
{
    if (m_sizes.IsConstant()) return m_sizes.GetConstant();
    return nBlock < m_vecBlockMax.size() ? m_vecBlockMax[(size_t)nBlock] : 0;
}

void CTableSamples::LoadChunkEntry(POS* p) const
{
    p->nPerChunk = m_chunkEntries.U32(p->nChunkEntry, 1);
    p->nDescription = m_chunkEntries.U32(p->nChunkEntry, 2);
    p->nNextEntryChunk = EntryFirstChunk(p->nChunkEntry + 1);
}

// Moves to the next chunk that holds samples. Past the last one nChunk becomes m_nChunkCount + 1
// and the offset 0.
void CTableSamples::NextChunk(POS* p) const
{
    p->nInChunk = 0;
    uint64_t c = p->nChunk + 1;
    for (;;) {
        // first_chunk values rise among the entries in use, so each step moves on and the loops
        // end.
        while (c >= p->nNextEntryChunk && p->nChunkEntry + 1 < m_nChunkEntryCount) {
            ++p->nChunkEntry;
            LoadChunkEntry(p);
        }
        if (p->nPerChunk > 0 || c > m_nChunkCount) break;
        // An entry of empty chunks: on to the next entry's.
        if (p->nChunkEntry + 1 >= m_nChunkEntryCount) {
            c = m_nChunkCount + 1;
            break;
        }
        // Say entries start at chunks 1, 3 and 6 and the second is empty: from chunk 2, c becomes
        // 3, then jumps to 6, where the third entry applies.
        c = p->nNextEntryChunk;
    }
    p->nChunk = c;
    p->nOffset = c <= m_nChunkCount ? ChunkOffset(c) : 0;
}

// Finds a position from nothing but the index: each table is entered at the nearest mark and
// walked from there. Advance has to keep the same fields in step, so that stepping from i gives
// what Seek(i + 1) would.
void CTableSamples::Seek(uint64_t i, POS* p) const
{
    *p = POS();
    p->nIndex = i;
    // Past the samples only nIndex is set, and the lookups below can count on a mark and an entry
    // existing.
    if (i >= m_nCount) return;

    // The stts entry that holds sample i.
    size_t k = LastMarkAtOrBelow(m_vecTimeMarks, i, [](const TIME_MARK& m) { return m.nSample; });
    uint64_t e = k * kMarkEvery, nFirst = m_vecTimeMarks[k].nSample;
    uint64_t nTime = (uint64_t)m_vecTimeMarks[k].nTime;
    for (; e < m_times.GetCount(); ++e) {
        uint64_t nCount = m_times.U32(e, 0), nDelta = m_times.U32(e, 1);
        if (i < nFirst + nCount) {
            p->nTimeEntry = e;
            p->nDelta = (uint32_t)nDelta;
            // With entries of 3 samples at delta 10 and 2 at delta 20, index 4 lies in the second:
            // 30 + (4 - 3) * 20 = 50.
            p->nTime = (int64_t)(nTime + (i - nFirst) * nDelta);
            // Counts sample i itself, so it is at least 1 and Advance moves to the next entry when
            // it drops to 0.
            p->nTimeLeft = nFirst + nCount - i;
            break;
        }
        nFirst += nCount;
        nTime += nCount * nDelta;
    }

    // The ctts entry, if it reaches sample i.
    if (i < m_nCompCovered) {
        k = LastMarkAtOrBelow(m_vecCompMarks, i, [](uint64_t m) { return m; });
        e = k * kMarkEvery;
        nFirst = m_vecCompMarks[k];
        for (; e < m_comps.GetCount(); ++e) {
            uint64_t nCount = m_comps.U32(e, 0);
            if (i < nFirst + nCount) {
                p->nCompEntry = e;
                // Taken as signed, so 0xFFFFFFFF is an offset of -1.
                p->nComp = (int32_t)m_comps.U32(e, 1);
                p->nCompLeft = std::min(nFirst + nCount, m_nCompCovered) - i;
                break;
            }
            nFirst += nCount;
        }
    }

    // The stsc entry and the chunk.
    k = LastMarkAtOrBelow(m_vecChunkMarks, i, [](uint64_t m) { return m; });
    e = k * kMarkEvery;
    nFirst = m_vecChunkMarks[k];
    for (; e < m_nChunkEntryCount; ++e) {
        uint64_t nPerChunk = m_chunkEntries.U32(e, 1);
        uint64_t nChunks = EntryFirstChunk(e + 1) - EntryFirstChunk(e);
        // An empty entry is never chosen, which also keeps the divisions by nPerChunk below from
        // dividing by 0.
        if (nPerChunk > 0 && i < nFirst + nChunks * nPerChunk) break;
        nFirst += nChunks * nPerChunk;
    }
    p->nChunkEntry = e;
    LoadChunkEntry(p);
    // If chunks 1 and 2 hold 4 samples each and chunks from 3 on hold 2, index 9 is 1 past the
    // entry's first sample: chunk 3, with one sample ahead of it.
    p->nChunk = EntryFirstChunk(e) + (i - nFirst) / p->nPerChunk;
    p->nInChunk = (uint32_t)((i - nFirst) % p->nPerChunk);
    // Samples lie one after another in their chunk, so the sizes of those ahead of i in the chunk
    // are added to its offset.
    p->nOffset = ChunkOffset(p->nChunk) + (BytesBefore(i) - BytesBefore(i - p->nInChunk));

    // The next sync sample from i on: among the marks, then the entries after one.
    if (m_boxes.stss.IsThere()) {
        uint64_t lo = 0, hi = m_nSyncCount;
        if (!m_bSyncSorted && !m_vecSyncMarks.empty()) {
            // The mark found is at most i, so below sample number i + 1, and the next mark is not.
            // The answer therefore lies no further than one stride on, and the search reads only
            // that stretch of the table.
            lo = LastMarkAtOrBelow(m_vecSyncMarks, i, [](uint32_t m) { return (uint64_t)m; }) * kMarkEvery;
            hi = std::min<uint64_t>(hi, lo + kMarkEvery + 1);
        }
        while (lo < hi) {
            uint64_t mid = lo + (hi - lo) / 2;
            // Finds the first entry not below i + 1, the number of sample i, so a sync sample
            // finds itself: with syncs 1, 31 and 61, index 30 gives 31 and index 31 gives 61.
            if (SyncAt(mid).nSample < i + 1) lo = mid + 1;
            else hi = mid;
        }
        p->nSyncEntry = lo;
        p->nNextSync = lo < m_nSyncCount ? SyncAt(lo).nSample : 0;
    }
}

void CTableSamples::Read(const POS& pos, SAMPLE* s) const
{
    s->nNumber = pos.nIndex + 1;
    s->nDecodeTime = pos.nTime;
    // The offset is widened with its sign first, so a negative one lowers the time; the sum is
    // unsigned to wrap without undefined behaviour.
    s->nCompositionTime = (int64_t)((uint64_t)pos.nTime + (uint64_t)(int64_t)pos.nComp);
    s->nDuration = pos.nDelta;
    s->nSize = m_sizes.Get(pos.nIndex);
    s->nOffset = pos.nOffset;
    // Without an stss every sample is a sync sample.
    s->bSync = !m_boxes.stss.IsThere() || pos.nNextSync == pos.nIndex + 1;
    s->nDescriptionIndex = pos.nDescription;
    s->nChunk = (uint32_t)pos.nChunk;
    s->nFragment = 0;
    s->nRun = 0;
}

// Steps to the next sample with counters in place of searches. The position must come from Seek or
// an earlier step.
void CTableSamples::Advance(POS* p) const
{
    const uint64_t i = p->nIndex;
    p->nIndex = i + 1;
    // At the end only nIndex has moved; the other fields still describe the last sample.
    if (p->nIndex >= m_nCount) return;
    // Uses the delta of the sample being left, so it has to precede the change of entry below.
    p->nTime = (int64_t)((uint64_t)p->nTime + p->nDelta);
    if (--p->nTimeLeft == 0) {
        uint64_t e = p->nTimeEntry + 1;
        while (e < m_times.GetCount() && m_times.U32(e, 0) == 0) ++e;
        p->nTimeEntry = e;
        p->nTimeLeft = m_times.U32(e, 0);
        p->nDelta = m_times.U32(e, 1);
    }
    if (p->nCompLeft > 0 && --p->nCompLeft == 0) {
        uint64_t e = p->nCompEntry + 1;
        while (e < m_comps.GetCount() && m_comps.U32(e, 0) == 0) ++e;
        // Cleared first, so that samples past the ctts coverage get no offset from the last entry.
        p->nComp = 0;
        if (p->nIndex < m_nCompCovered && e < m_comps.GetCount()) {
            p->nCompEntry = e;
            p->nCompLeft = std::min<uint64_t>(m_comps.U32(e, 0), m_nCompCovered - p->nIndex);
            p->nComp = (int32_t)m_comps.U32(e, 1);
        }
    }
    // Within a chunk the next sample starts where sample i ends; a new chunk brings its own
    // offset.
    if (++p->nInChunk >= p->nPerChunk) NextChunk(p);
    else p->nOffset += m_sizes.Get(i);
    // Only leaving the sync sample itself moves on to the next entry; until then nNextSync stays
    // ahead.
    if (p->nNextSync == i + 1) {
        ++p->nSyncEntry;
        p->nNextSync = p->nSyncEntry < m_nSyncCount ? SyncAt(p->nSyncEntry).nSample : 0;
    }
}

void CTableSamples::AddSources(const POS& pos, std::vector<SAMPLE_SOURCE>* pSources) const
{
    auto Add = [pSources](const BOX_PLACE& box, int64_t nEntry, const char* pszWhat, int64_t nOffset, int64_t nSize) {
        SAMPLE_SOURCE s;
        std::memcpy(s.type, box.type, 4);
        s.nBoxOffset = box.nOffset;
        s.nEntry = nEntry;
        s.pszWhat = pszWhat;
        s.nOffset = nOffset;
        s.nSize = nSize;
        pSources->push_back(s);
    };
    // An end position has no chunk, and nChunk - 1 would wrap.
    if (pos.nIndex >= m_nCount) return;
    pSources->push_back(m_sizes.Source(pos.nIndex));
    const BOX_PLACE& offsets = m_boxes.stco.IsThere() ? m_boxes.stco : m_boxes.co64;
    // Chunks count from 1, table entries from 0.
    Add(offsets, (int64_t)pos.nChunk - 1, "chunk_offset", m_chunks.GetEntryOffset(pos.nChunk - 1), m_chunks.GetEntrySize());
    // The whole entry is given, with first_chunk and the description index as well; the stts and
    // ctts entries likewise include their counts.
    Add(m_boxes.stsc, (int64_t)pos.nChunkEntry, "samples_per_chunk", m_chunkEntries.GetEntryOffset(pos.nChunkEntry), 12);
    Add(m_boxes.stts, (int64_t)pos.nTimeEntry, "sample_delta", m_times.GetEntryOffset(pos.nTimeEntry), 8);
    if (pos.nCompLeft > 0)
        Add(m_boxes.ctts, (int64_t)pos.nCompEntry, "sample_offset", m_comps.GetEntryOffset(pos.nCompEntry), 8);
    if (m_boxes.stss.IsThere() && pos.nNextSync == pos.nIndex + 1) {
        uint64_t nEntry = SyncAt(pos.nSyncEntry).nEntry;
        Add(m_boxes.stss, (int64_t)nEntry, "sample_number", m_syncs.GetEntryOffset(nEntry), 4);
    }
}
