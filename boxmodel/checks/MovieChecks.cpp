// SPDX-License-Identifier: Apache-2.0
// The movie's rules: timescales, track IDs, edit lists, the trex of each
// track, and each track's sample tables against each other.
#include <algorithm>
#include <string>

#include "boxmodel/checks/CheckContext.h"
#include "boxmodel/fields/BoxFieldDecoder.h"

namespace {

// Walks the moov from the top: CheckMovie reads the mvhd, hands each trak to CheckTrack, which
// passes its edit list and stbl on, and last compares the trex boxes with the tracks. Fields come
// through CDecodedBox with their place in the file, so a finding can point at the bytes concerned.
// The context carries m_bHasMovie and the two ID sets on to CheckFragments, so CheckMovie has to
// run before it. A field that cannot be read switches off the comparisons that need it.
std::string Pair(const char* pszA, uint64_t nA, const char* pszB, uint64_t nB)
{
    return std::string(pszA) + " " + std::to_string(nA) + ", " + pszB + " " + std::to_string(nB);
}

// A table's entry_count field and where its entries lie.
struct TABLE {
    const CBox* pBox = nullptr;
    // Where the entry_count field itself lies; findings about the table as a whole point here.
    FIELD_AT count;
    uint64_t nCount = 0;
    int64_t nStart = 0;
    int64_t nEnd = 0;
};

// When this returns false the range stays empty and the count means nothing, so callers must test
// the result first.
bool OpenTable(const CDecodedBox& decoded, const CBox* pBox, TABLE* pTable)
{
    pTable->pBox = pBox;
    if (!decoded.Number("entry_count", &pTable->nCount, &pTable->count)) return false;
    pTable->nStart = pTable->count.nOffset + pTable->count.nSize;
    pTable->nEnd = BoxEndInParents(pBox);
    return true;
}

// Reads every entry; a count that claims more than the box holds is a finding.
template <class F>
void ReadTable(CCheckContext& ctx, const TABLE& table, uint32_t nEntrySize, F f)
{
    // Rounds down: 20 bytes left for 8-byte entries give room for 2. An end at or before the start
    // gives 0, where the unsigned subtraction would give a huge number.
    uint64_t nRoom = table.nEnd > table.nStart ? (uint64_t)(table.nEnd - table.nStart) / nEntrySize : 0;
    if (table.nCount > nRoom)
        ctx.Add(ECheck::EntriesPastBox, table.pBox, Pair("entry_count", table.nCount, "room for", nRoom),
                table.count.nOffset, table.count.nSize);
    ForEachEntry(ctx.GetReader(), table.nStart, table.nEnd, nEntrySize, table.nCount, f);
}

// The sum of the sample_count column of stts or ctts.
void CheckTimeTable(CCheckContext& ctx, const CBox* pBox, uint64_t nSamples, ECheck eCheck)
{
    // With stsz at 16 and two stts entries counting 10 and 5 samples, the sum is 15 and the
    // finding reads "stsz 16, stts 15".
    CDecodedBox decoded(ctx, pBox);
    TABLE table;
    if (!OpenTable(decoded, pBox, &table)) return;
    uint64_t nSum = 0;
    ReadTable(ctx, table, 8, [&nSum](const unsigned char* p, uint64_t) {
        // The sum is 64 bits wide, so 32-bit counts cannot wrap it round to a matching total.
        nSum += Be32(p);
        return true;
    });
    if (nSum != nSamples)
        ctx.Add(eCheck, pBox, Pair("stsz", nSamples, pBox->GetType(), nSum), table.count.nOffset,
                table.count.nSize);
}

// Each rule is reported once per table, at the first entry that breaks it, so a damaged table does
// not flood the list. The two Known flags matter because an unread count is 0, and every entry
// would seem to lie past it.
void CheckChunkTable(CCheckContext& ctx, const CBox* pBox, uint64_t nChunks, bool bChunksKnown,
                     uint64_t nDescriptions, bool bDescriptionsKnown)
{
    CDecodedBox decoded(ctx, pBox);
    TABLE table;
    if (!OpenTable(decoded, pBox, &table)) return;
    bool bFirst = false, bOrder = false, bPast = false, bIndex = false;
    uint64_t nLast = 0;
    ReadTable(ctx, table, 12, [&](const unsigned char* p, uint64_t i) {
        uint32_t nFirstChunk = Be32(p), nIndex = Be32(p + 8);
        int64_t nAt = table.nStart + (int64_t)(i * 12);
        // An entry holds from its first_chunk on, so chunks before the first entry's would have no
        // description.
        if (i == 0 && nFirstChunk != 1 && !bFirst) {
            bFirst = true;
            ctx.Add(ECheck::ChunkFirst, pBox, "first_chunk " + std::to_string(nFirstChunk), nAt, 4);
        }
        // Equal is out of order too: after 1, 5, another 5 is reported as entry 2.
        if (i > 0 && nFirstChunk <= nLast && !bOrder) {
            bOrder = true;
            ctx.Add(ECheck::ChunkOrder, pBox,
                    "entry " + std::to_string(i) + ": " + Pair("first_chunk", nFirstChunk, "after", nLast), nAt, 4);
        }
        if (bChunksKnown && nFirstChunk > nChunks && !bPast) {
            bPast = true;
            ctx.Add(ECheck::ChunkPastCount, pBox,
                    "entry " + std::to_string(i) + ": " + Pair("first_chunk", nFirstChunk, "chunks", nChunks), nAt, 4);
        }
        // The index counts from 1: with 2 stsd entries, 1 and 2 pass, 0 and 3 do not. It is the
        // third word of the entry, hence the 8 added to the offset.
        if (bDescriptionsKnown && (nIndex == 0 || nIndex > nDescriptions) && !bIndex) {
            bIndex = true;
            ctx.Add(ECheck::DescriptionIndex, pBox,
                    "entry " + std::to_string(i) + ": " +
                        Pair("sample_description_index", nIndex, "stsd entries", nDescriptions),
                    nAt + 8, 4);
        }
        nLast = nFirstChunk;
        return true;
    });
}

void CheckSyncTable(CCheckContext& ctx, const CBox* pBox, uint64_t nSamples, bool bSamplesKnown, bool bVideo)
{
    CDecodedBox decoded(ctx, pBox);
    TABLE table;
    if (!OpenTable(decoded, pBox, &table)) return;
    bool bOrder = false, bPast = false;
    uint64_t nLast = 0;
    ReadTable(ctx, table, 4, [&](const unsigned char* p, uint64_t i) {
        uint32_t n = Be32(p);
        int64_t nAt = table.nStart + (int64_t)(i * 4);
        // nSamples is also 0 when the sample count could not be read, which keeps this hint quiet
        // then.
        if (i == 0 && bVideo && n != 1 && nSamples > 0)
            ctx.Add(ECheck::NoSyncAtStart, pBox, "first sync sample " + std::to_string(n), nAt, 4);
        if (i > 0 && n <= nLast && !bOrder) {
            bOrder = true;
            ctx.Add(ECheck::SyncOrder, pBox, "entry " + std::to_string(i) + ": " + Pair("sample_number", n, "after", nLast),
                    nAt, 4);
        }
        // Sample numbers start at 1, so 0 is as far outside the track as nSamples + 1.
        if (bSamplesKnown && (n == 0 || n > nSamples) && !bPast) {
            bPast = true;
            ctx.Add(ECheck::SyncPastCount, pBox,
                    "entry " + std::to_string(i) + ": " + Pair("sample_number", n, "samples", nSamples), nAt, 4);
        }
        nLast = n;
        return true;
    });
    // An stss with no entries says that no sample is a sync sample; a missing stss means that all
    // are, and never gets here.
    if (table.nCount == 0 && bVideo && nSamples > 0 && bSamplesKnown)
        ctx.Add(ECheck::NoSyncAtStart, pBox, "no sync sample at all", table.count.nOffset, table.count.nSize);
}

// Gathers the three counts first, since the tables further down are measured against them.
void CheckSampleTables(CCheckContext& ctx, const CBox* pStbl, bool bVideo)
{
    uint64_t nSamples = 0, nChunks = 0, nDescriptions = 0;
    bool bSamples = false, bChunks = false, bDescriptions = false;
    if (const CBox* p = FindChild(pStbl, "stsz") ? FindChild(pStbl, "stsz") : FindChild(pStbl, "stz2"))
        bSamples = CDecodedBox(ctx, p).Number("sample_count", &nSamples);
    if (const CBox* p = FindChild(pStbl, "stco") ? FindChild(pStbl, "stco") : FindChild(pStbl, "co64")) {
        CDecodedBox decoded(ctx, p);
        TABLE table;
        bChunks = OpenTable(decoded, p, &table);
        nChunks = table.nCount;
        uint32_t nEntry = IsType(p, "co64") ? 8 : 4;
        uint64_t nRoom = table.nEnd > table.nStart ? (uint64_t)(table.nEnd - table.nStart) / nEntry : 0;
        // The chunk offsets are not read here, only counted, so the room is worked out without
        // ReadTable.
        if (bChunks && nChunks > nRoom)
            ctx.Add(ECheck::EntriesPastBox, p, Pair("entry_count", nChunks, "room for", nRoom),
                    table.count.nOffset, table.count.nSize);
    }
    if (const CBox* p = FindChild(pStbl, "stsd")) bDescriptions = CDecodedBox(ctx, p).Number("entry_count", &nDescriptions);
    if (bSamples) {
        if (const CBox* p = FindChild(pStbl, "stts")) CheckTimeTable(ctx, p, nSamples, ECheck::TimesCount);
        if (const CBox* p = FindChild(pStbl, "ctts")) CheckTimeTable(ctx, p, nSamples, ECheck::CompositionCount);
    }
    if (const CBox* p = FindChild(pStbl, "stsc")) CheckChunkTable(ctx, p, nChunks, bChunks, nDescriptions, bDescriptions);
    if (const CBox* p = FindChild(pStbl, "stss")) CheckSyncTable(ctx, p, nSamples, bSamples, bVideo);
}

// An edit's media_time past the media's duration (the mdhd's, in its timescale).
void CheckEdits(CCheckContext& ctx, const CBox* pElst, uint64_t nMediaDuration)
{
    CDecodedBox decoded(ctx, pElst);
    uint64_t nVersion = 0;
    TABLE table;
    // The entry layout is known for versions 0 and 1 only; any other is left alone.
    if (!decoded.Number("version", &nVersion) || nVersion > 1 || !OpenTable(decoded, pElst, &table)) return;
    const uint32_t w = nVersion == 1 ? 8 : 4;
    // An entry is a duration and a media_time of w bytes each, then 4 bytes of rate: 12 bytes in
    // version 0, 20 in version 1.
    ReadTable(ctx, table, 2 * w + 4, [&](const unsigned char* p, uint64_t i) {
        // The cast through int32_t keeps the sign: 0xFFFFFFFF becomes -1, an empty edit, which the
        // next test skips. Without it the value would be 4294967295 and look past the media.
        int64_t nTime = w == 8 ? (int64_t)Be64(p + 8) : (int64_t)(int32_t)Be32(p + 4);
        if (nTime >= 0 && (uint64_t)nTime > nMediaDuration) {
            ctx.Add(ECheck::EditPastMedia, pElst,
                    "entry " + std::to_string(i) + ": " + Pair("media_time", (uint64_t)nTime, "duration", nMediaDuration),
                    table.nStart + (int64_t)(i * (2 * w + 4)) + w, w);
            return false;
        }
        return true;
    });
}

void CheckTrack(CCheckContext& ctx, const CBox* pTrak, bool bNextKnown, uint64_t nNextTrackId)
{
    if (const CBox* pTkhd = FindChild(pTrak, "tkhd")) {
        CDecodedBox decoded(ctx, pTkhd);
        uint64_t nId = 0;
        FIELD_AT field;
        if (decoded.Number("track_ID", &nId, &field)) {
            std::unordered_set<uint32_t>& ids = ctx.m_setTrackIds;
            // The tests form a chain, so one track ID gives at most one finding.
            if (nId == 0)
                ctx.Add(ECheck::TrackIdZero, pTkhd, std::string(), field.nOffset, field.nSize);
            else if (ids.count((uint32_t)nId))
                ctx.Add(ECheck::TrackIdTwice, pTkhd, "track_ID " + std::to_string(nId), field.nOffset, field.nSize);
            else if (bNextKnown && nNextTrackId != 0xFFFFFFFFu && nId >= nNextTrackId)
                ctx.Add(ECheck::TrackIdNotBelowNext, pTkhd, Pair("track_ID", nId, "next_track_ID", nNextTrackId),
                        field.nOffset, field.nSize);
            // Inserted after the duplicate test, or every ID would look used. Zero goes in as
            // well.
            ids.insert((uint32_t)nId);
        }
    }
    const CBox* pMdia = FindChild(pTrak, "mdia");
    if (!pMdia) return;
    uint64_t nDuration = 0;
    bool bDuration = false;
    if (const CBox* pMdhd = FindChild(pMdia, "mdhd")) {
        CDecodedBox decoded(ctx, pMdhd);
        uint64_t nTimescale = 0;
        FIELD_AT field;
        if (decoded.Number("timescale", &nTimescale, &field) && nTimescale == 0)
            ctx.Add(ECheck::MediaTimescaleZero, pMdhd, std::string(), field.nOffset, field.nSize);
        uint64_t nVersion = 0;
        // The version tells which all-ones value to expect: 32 bits in version 0, 64 in version 1.
        // A duration of 0 also counts as unknown, so edits are not measured against it.
        bDuration = decoded.Number("duration", &nDuration) && decoded.Number("version", &nVersion);
        // All ones: the duration is not known.
        if (bDuration && (nDuration == 0 || nDuration == (nVersion == 1 ? UINT64_MAX : 0xFFFFFFFFu))) bDuration = false;
    }
    if (const CBox* pEdts = FindChild(pTrak, "edts"))
        if (const CBox* pElst = FindChild(pEdts, "elst"))
            if (bDuration) CheckEdits(ctx, pElst, nDuration);
    const CBox* pMinf = FindChild(pMdia, "minf");
    const CBox* pStbl = pMinf ? FindChild(pMinf, "stbl") : nullptr;
    if (!pStbl) return;
    FIELD_BOX place = MakeFieldBox(pStbl, ctx.GetReader());
    // The handler is compared as four characters; "vide" turns on the sync sample hints.
    CheckSampleTables(ctx, pStbl, std::equal(place.handler, place.handler + 4, "vide"));
}

}  // namespace

void CheckMovie(CCheckContext& ctx)
{
    const CBox* pMoov = FindChild(ctx.GetRoot(), "moov");
    if (!pMoov) return;
    // Set as soon as a moov is found, because CheckFragments skips the track IDs of trafs without
    // it.
    ctx.m_bHasMovie = true;
    uint64_t nNext = 0;
    bool bNext = false;
    if (const CBox* pMvhd = FindChild(pMoov, "mvhd")) {
        CDecodedBox decoded(ctx, pMvhd);
        uint64_t nTimescale = 0;
        FIELD_AT field;
        if (decoded.Number("timescale", &nTimescale, &field) && nTimescale == 0)
            ctx.Add(ECheck::MovieTimescaleZero, pMvhd, std::string(), field.nOffset, field.nSize);
        bNext = decoded.Number("next_track_ID", &nNext);
    }
    for (const CBox* p = pMoov->GetFirstChild(); p; p = p->GetNextSibling())
        if (IsType(p, "trak")) CheckTrack(ctx, p, bNext, nNext);
    const CBox* pMvex = FindChild(pMoov, "mvex");
    // Without an mvex the set of extended tracks stays empty, and no trex is asked for.
    if (!pMvex) return;
    for (const CBox* p = pMvex->GetFirstChild(); p; p = p->GetNextSibling()) {
        uint64_t nId = 0;
        if (IsType(p, "trex") && CDecodedBox(ctx, p).Number("track_ID", &nId)) ctx.m_setExtendsIds.insert((uint32_t)nId);
    }
    // In the traks' order.
    for (const CBox* p = pMoov->GetFirstChild(); p; p = p->GetNextSibling()) {
        const CBox* pTkhd = IsType(p, "trak") ? FindChild(p, "tkhd") : nullptr;
        uint64_t nId = 0;
        // An ID of 0 was reported by CheckTrack. The finding goes on the mvex as a whole, since an
        // absent trex has no bytes to point at.
        if (pTkhd && CDecodedBox(ctx, pTkhd).Number("track_ID", &nId) && nId != 0 &&
            !ctx.m_setExtendsIds.count((uint32_t)nId))
            ctx.Add(ECheck::ExtendsMissing, pMvex, "track_ID " + std::to_string(nId));
    }
}
