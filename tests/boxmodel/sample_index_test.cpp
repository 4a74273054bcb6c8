// SPDX-License-Identifier: Apache-2.0
// The sample index against films whose samples the test wrote itself: every
// value of every sample, found at random and in order, the table entries it
// names holding those values; tables that lie give what can be read and a
// note; fragments placed by each of the base offset rules.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>

#include "boxmodel/FileByteSource.h"
#include "boxmodel/samples/SampleIndex.h"
#include "tests/boxmodel/SampleFilm.h"
#include "tests/fields/GuardedReader.h"

using namespace fixture;

namespace {

// A track of n samples whose every table has far more than 64 entries:
// durations in runs of three, a composition offset a sample, a sync sample
// every 30, chunks of 1 to 7 samples with two descriptions.
FILM_TRACK LongTrack(uint32_t n, uint32_t nTrackId = 1)
{
    // Neighbouring samples never have the same size here, so a lookup that slips by one sample
    // shows up at once.
    FILM_TRACK t;
    t.nTrackId = nTrackId;
    for (uint32_t i = 0; i < n; ++i) {
        // Sizes run from 1 to 200 and are never 0: 1, 38, 75 and so on, sample 7 wrapping to 23.
        t.sizes.push_back(1 + (i * 37) % 200);
        // i / 3 steps once in three samples: samples 1 to 3 last 100, samples 4 to 6 last 101, and
        // sample 13 starts over at 100.
        t.durations.push_back(100 + (i / 3) % 4);
        t.comps.push_back((int32_t)((i % 3) * 100) - 100);
        if (i % 30 == 0) t.syncs.push_back(i + 1);
    }
    t.bStss = true;
    for (uint32_t left = n, c = 0; left > 0; ++c) {
        // (c * 5) % 7 gives chunks of 1, 6, 4, 2, 7, 5 and 3 samples, then repeats, 28 samples to
        // a round. min cuts the last chunk to the samples left, so the chunks add up to n.
        uint32_t k = std::min<uint32_t>(left, 1 + (c * 5) % 7);
        t.chunks.push_back(k);
        // Chunks 1 to 40 use description 1, chunks 41 to 80 description 2. The first 40 hold 160
        // samples, so a shorter track stays with description 1.
        t.descriptions.push_back(1 + c / 40 % 2);
        left -= k;
    }
    return t;
}

// Reads nSize bytes at nAt as one big-endian number: 00 00 01 2c gives 300. Bytes beyond eight
// fall off the top of v, which the stsc check below relies on. The caller asserts that the range
// lies within s.
uint64_t ReadBE(const std::string& s, int64_t nAt, int64_t nSize)
{
    uint64_t v = 0;
    // Without the cast a byte of 0x80 or more could be a negative char, and its sign bits would
    // cover the bytes already in v.
    for (int64_t i = 0; i < nSize; ++i) v = v << 8 | (unsigned char)s[(size_t)(nAt + i)];
    return v;
}

// Uses EXPECT throughout, so a wrong sample reports all its wrong fields together.
void ExpectSample(const FILM_SAMPLE& want, const SAMPLE& got, uint64_t nNumber)
{
    EXPECT_EQ(got.nNumber, nNumber);
    EXPECT_EQ(got.nDecodeTime, want.nDecodeTime) << "sample " << nNumber;
    EXPECT_EQ(got.nCompositionTime, want.nCompositionTime) << "sample " << nNumber;
    EXPECT_EQ(got.nDuration, want.nDuration) << "sample " << nNumber;
    EXPECT_EQ(got.nSize, want.nSize) << "sample " << nNumber;
    EXPECT_EQ(got.nOffset, want.nOffset) << "sample " << nNumber;
    EXPECT_EQ(got.bSync, want.bSync) << "sample " << nNumber;
    EXPECT_EQ(got.nDescriptionIndex, want.nDescription) << "sample " << nNumber;
    EXPECT_EQ(got.nChunk, want.nChunk) << "sample " << nNumber;
}

// Every sample found at random, and in order from the first and from the middle.
void ExpectEverySample(const CTrackSamples& track, const std::vector<FILM_SAMPLE>& want)
{
    // ASSERT leaves this function when the counts differ, before want is indexed by a number it
    // does not have.
    ASSERT_EQ(track.GetSampleCount(), want.size());
    SAMPLE s;
    // From the last number down, so no lookup follows the one for the sample before it. n is
    // unsigned: the loop ends at 0 and does not run for an empty track.
    for (uint64_t n = want.size(); n >= 1; --n) {
        ASSERT_TRUE(track.GetSample(n, &s));
        ExpectSample(want[n - 1], s, n);
    }
    EXPECT_FALSE(track.GetSample(want.size() + 1, &s));
    EXPECT_FALSE(track.GetSample(0, &s));
    // A cursor started in the middle has to find its chunk, offset and times without having walked
    // there. For 1000 samples the second one starts at 501.
    for (uint64_t nFrom : {(uint64_t)1, (uint64_t)want.size() / 2 + 1}) {
        CSampleCursor cursor(track, nFrom);
        for (uint64_t n = nFrom; n <= want.size(); ++n) {
            ASSERT_TRUE(cursor.Next(&s));
            ExpectSample(want[n - 1], s, n);
        }
        EXPECT_FALSE(cursor.Next(&s));
    }
}

struct TABLE_CASE {
    // Becomes part of the test's name, so it holds only letters and digits and differs from case
    // to case.
    const char* pszName;
    std::vector<FILM_TRACK> tracks;
};

class TableFilms : public ::testing::TestWithParam<TABLE_CASE> {};

TEST_P(TableFilms, EverySampleIsWhatWasWritten)
{
    CSampleFilm film(GetParam().tracks);
    CIndexedFilm indexed(film.Bytes());
    ASSERT_EQ(indexed.m_index.GetTrackCount(), GetParam().tracks.size());
    for (size_t t = 0; t < GetParam().tracks.size(); ++t) {
        const CTrackSamples& track = indexed.m_index.GetTrack(t);
        EXPECT_EQ(track.GetInfo().nTrackId, GetParam().tracks[t].nTrackId);
        // The message is built only when the check fails, and then there is a note, so element 0
        // exists.
        EXPECT_TRUE(track.GetNotes().empty()) << FormatSampleNote(track.GetNotes()[0], ETextLanguage::English);
        ExpectEverySample(track, film.Expected(t));
    }
}

// Works back from the file: reads the raw bytes at the places GetSources names and compares them
// with what was written. This catches an index whose values are right but whose named entries are
// not.
TEST_P(TableFilms, TheEntriesASampleCameFromHoldItsValues)
{
    CSampleFilm film(GetParam().tracks);
    CIndexedFilm indexed(film.Bytes());
    const std::string& b = film.Bytes();
    for (size_t t = 0; t < GetParam().tracks.size(); ++t) {
        const CTrackSamples& track = indexed.m_index.GetTrack(t);
        const FILM_TRACK& made = GetParam().tracks[t];
        // Seven is odd, so the numbers 1, 8, 15 alternate between odd and even and both halves of
        // a 4-bit stz2 byte are met.
        for (uint64_t n = 1; n <= track.GetSampleCount(); n += 7) {
            const FILM_SAMPLE& want = film.Expected(t)[n - 1];
            std::vector<SAMPLE_SOURCE> sources = track.GetSources(n);
            bool bSize = false, bChunk = false, bSync = false;
            for (const SAMPLE_SOURCE& s : sources) {
                std::string strType(s.type, 4);
                ASSERT_GE(s.nOffset, s.nBoxOffset);
                ASSERT_LE(s.nOffset + s.nSize, (int64_t)b.size());
                // A box begins with a 4-byte size, then its type, hence + 4.
                EXPECT_EQ(b.substr((size_t)s.nBoxOffset + 4, 4), strType);
                uint64_t v = ReadBE(b, s.nOffset, s.nSize);
                if (strType == "stsz") {
                    EXPECT_EQ(v, want.nSize) << "sample " << n;
                    bSize = true;
                } else if (strType == "stz2") {
                    // Two 4-bit sizes share a byte, the odd-numbered sample in the high half: 0x5a
                    // holds 5 for sample 1 and 10 for sample 2.
                    if (made.nStz2Bits == 4) v = (n - 1) % 2 == 0 ? v >> 4 : v & 15;
                    EXPECT_EQ(v, want.nSize) << "sample " << n;
                    bSize = true;
                } else if (strType == "stco" || strType == "co64") {
                    // nEntry counts from 0, nChunk from 1.
                    EXPECT_EQ((int64_t)s.nEntry, (int64_t)want.nChunk - 1);
                    // The table holds only where a chunk starts, so step back to the chunk's first
                    // sample. The test against element 0 comes first, which keeps pFirst - 1 from
                    // being read before the vector begins; both pointers must be into the same
                    // vector.
                    const FILM_SAMPLE* pFirst = &want;
                    while (pFirst != &film.Expected(t)[0] && (pFirst - 1)->nChunk == want.nChunk) --pFirst;
                    EXPECT_EQ(v, pFirst->nOffset) << "sample " << n;
                    bChunk = true;
                } else if (strType == "stts") {
                    // An entry is a count, then a duration, so the low 32 bits are the duration:
                    // 00000003 00000065 gives 101.
                    EXPECT_EQ(v & 0xffffffff, want.nDuration) << "sample " << n;
                } else if (strType == "ctts") {
                    // The low half is signed here: 0xffffff9c is -100.
                    EXPECT_EQ((int32_t)(uint32_t)v, (int32_t)(want.nCompositionTime - want.nDecodeTime)) << "sample " << n;
                } else if (strType == "stss") {
                    EXPECT_EQ(v, n);
                    bSync = true;
                } else if (strType == "stsc") {
                    // Three 32-bit fields read into 64 bits push first_chunk off the top and leave
                    // the samples per chunk in the upper half. An entry of 1, 6, 1 becomes 6 << 32
                    // | 1, and the shift gives 6.
                    EXPECT_EQ((v >> 32) & 0xffffffff, made.chunks[want.nChunk - 1]) << "sample " << n;
                } else {
                    // A source in a table without a branch above fails the test, so a new kind of
                    // source needs a branch.
                    ADD_FAILURE() << "a source in " << strType;
                }
            }
            EXPECT_TRUE(bSize && bChunk) << "sample " << n;
            // Without stss a sample can be sync and still have no entry to name, so the source is
            // expected only where the track has that table.
            EXPECT_EQ(bSync, made.bStss && want.bSync) << "sample " << n;
        }
    }
}

// Both TEST_P bodies above run on every film made here, so a case added to this list is checked
// for its values and for its sources.
std::vector<TABLE_CASE> TableCases()
{
    std::vector<TABLE_CASE> cases;
    cases.push_back({"LongTrack", {LongTrack(1000)}});
    FILM_TRACK pcm;   // one size for all, chunks of many samples
    pcm.sizes.assign(700, 4);
    pcm.durations.assign(700, 1);
    pcm.chunks = {300, 300, 100};
    cases.push_back({"OneSizeForAll", {pcm}});
    for (int nBits : {4, 8, 16}) {
        FILM_TRACK t = LongTrack(300);
        // Only 4 bits need the sizes cut, to 0 through 15; LongTrack's stop at 200 and fit in 8.
        // The cut also makes empty samples: sample 196, of 16 bytes, becomes 0.
        for (uint32_t& s : t.sizes) s = nBits == 4 ? s % 16 : s;
        t.nStz2Bits = nBits;
        cases.push_back({nBits == 4 ? "Stz2Of4Bits" : nBits == 8 ? "Stz2Of8Bits" : "Stz2Of16Bits", {t}});
    }
    FILM_TRACK wide = LongTrack(200);
    wide.bCo64 = true;
    cases.push_back({"Co64", {wide}});
    FILM_TRACK empty = LongTrack(130);   // chunks that hold no sample between
    // 5 + 60 + 65 is 130, so every sample still has a chunk. Sample 5 ends chunk 1 and sample 6 is
    // in chunk 4, past two empty ones in a row.
    empty.chunks = {5, 0, 0, 60, 0, 65};
    // LongTrack made a description for each of its own chunks, a list that does not fit these six.
    empty.descriptions.clear();
    cases.push_back({"EmptyChunks", {empty}});
    FILM_TRACK second = pcm;
    second.nTrackId = 2;
    cases.push_back({"TwoTracksInterleaved", {LongTrack(400, 1), second}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SampleIndex, TableFilms, ::testing::ValuesIn(TableCases()),
                         [](const ::testing::TestParamInfo<TABLE_CASE>& c) { return std::string(c.param.pszName); });

// A small track, for the tables that lie.
FILM_TRACK SmallTrack()
{
    FILM_TRACK t;
    t.sizes = {10, 20, 30, 40, 50, 60};
    // Equal durations and equal chunks keep stts and stsc to one entry, while the alternating
    // composition offsets give ctts six. The patches below count on this layout.
    t.durations = {100, 100, 100, 100, 100, 100};
    t.comps = {0, 200, 0, 200, 0, 200};
    t.bStss = true;
    t.syncs = {1, 4};
    t.chunks = {2, 2, 2};
    return t;
}

struct LIE_CASE {
    const char* pszName;
    const char* pszBox;      // the box patched, under moov/trak/mdia/minf/stbl
    int64_t nRelative;       // where in it
    uint32_t nValue;
    // The samples before the first one the lie makes unreadable. Spoiling stco +20, chunk 2's
    // offset, leaves the 2 samples of chunk 1; spoiling stsz +28, the third size, leaves samples 1
    // and 2. A lie about composition or sync costs no sample.
    uint64_t nSamples;       // what the index then holds
    ESampleNote eNote;
};

class LyingTables : public ::testing::TestWithParam<LIE_CASE> {};

TEST_P(LyingTables, GiveWhatCanBeReadAndANote)
{
    const LIE_CASE& c = GetParam();
    CSampleFilm film({SmallTrack()});
    // The index is built from the patched bytes, but film.Expected still gives the values first
    // written, and the loop below takes those as the truth.
    film.Patch(std::string("moov/trak/mdia/minf/stbl/") + c.pszBox, c.nRelative, c.nValue);
    CIndexedFilm indexed(film.Bytes());
    const CTrackSamples& track = indexed.m_index.GetTrack(0);
    EXPECT_EQ(track.GetSampleCount(), c.nSamples);
    bool bNoted = false;
    for (const SAMPLE_NOTE& note : track.GetNotes()) bNoted = bNoted || note.eWhat == c.eNote;
    // This can fail with no notes at all, so element 0 is touched only when there is one.
    EXPECT_TRUE(bNoted) << (track.GetNotes().empty() ? std::string("no note")
                                                      : FormatSampleNote(track.GetNotes()[0], ETextLanguage::English));
    // What is there reads as written, in the file.
    SAMPLE s;
    CSampleCursor cursor(track);
    for (uint64_t n = 1; cursor.Next(&s); ++n) {
        EXPECT_LE(s.nOffset + s.nSize, film.Bytes().size());
        // These lies keep the samples but change their values. A ctts cut to 3 entries takes the
        // 200 from samples 4 and 6, and an stss entry of 90 in place of 4 leaves sample 4
        // unmarked, so they are not compared with what was written.
        if (c.eNote != ESampleNote::SyncOrder && c.eNote != ESampleNote::CompositionShort &&
            c.eNote != ESampleNote::SyncPastCount)
            ExpectSample(film.Expected(0)[n - 1], s, n);
    }
}

// Offsets into each box: +12 the count of stts, ctts, stss, stsc, stco; +16 the
// first entry. stsz: +16 the count, +20 the first size.
INSTANTIATE_TEST_SUITE_P(SampleIndex, LyingTables, ::testing::Values(
    LIE_CASE{"SizeCountPastTheBox", "stsz", 16, 4000000000u, 6, ESampleNote::CountPastBox},
    LIE_CASE{"TimeCountPastTheBox", "stts", 12, 4000000000u, 6, ESampleNote::CountPastBox},
    LIE_CASE{"TimesForFewerSamples", "stts", 16, 4, 4, ESampleNote::TimesShort},
    LIE_CASE{"ChunkOffsetPastTheFile", "stco", 20, 0x7ffffff0u, 2, ESampleNote::SamplePastFile},
    LIE_CASE{"SampleSizePastTheFile", "stsz", 28, 4000000000u, 2, ESampleNote::SamplePastFile},
    LIE_CASE{"ChunkCountPastTheBox", "stsc", 12, 2, 6, ESampleNote::CountPastBox},
    LIE_CASE{"FirstChunkZero", "stsc", 16, 0, 0, ESampleNote::ChunkOrder},
    LIE_CASE{"FewerChunksThanSamples", "stco", 12, 2, 4, ESampleNote::ChunksShort},
    LIE_CASE{"NoChunkOffsetsAtAll", "stco", 12, 0, 0, ESampleNote::ChunksShort},
    LIE_CASE{"CompositionForFewerSamples", "ctts", 12, 3, 6, ESampleNote::CompositionShort},
    LIE_CASE{"SyncSamplesOutOfOrder", "stss", 16, 5, 6, ESampleNote::SyncOrder},
    LIE_CASE{"SyncSamplePastTheSamples", "stss", 20, 90, 6, ESampleNote::SyncPastCount},
    LIE_CASE{"OneSizeClaimingMoreThanTheFile", "stsz", 12, 1u << 30, 0, ESampleNote::SamplePastFile}),
    [](const ::testing::TestParamInfo<LIE_CASE>& c) { return std::string(c.param.pszName); });

TEST(SampleIndex, ChunkEntriesThatGoBackEndTheTableThere)
{
    // Two chunk entries: chunks 1 and 2 of two samples, then chunk 3 of two;
    // the second entry's first_chunk made 1: only the first entry is used,
    // and it runs to the last chunk.
    FILM_TRACK t = SmallTrack();
    t.chunks = {2, 2, 2};
    // All chunks hold two samples, so the change of description is what makes a second stsc entry,
    // at chunk 3.
    t.descriptions = {1, 1, 2};
    CSampleFilm film({t});
    // Entries start at +16 and take 12 bytes, so +28 is the second one's first_chunk.
    film.Patch("moov/trak/mdia/minf/stbl/stsc", 28, 1);
    CIndexedFilm indexed(film.Bytes());
    const CTrackSamples& track = indexed.m_index.GetTrack(0);
    ASSERT_EQ(track.GetNotes().size(), 1u);
    EXPECT_EQ(track.GetNotes()[0].eWhat, ESampleNote::ChunkOrder);
    EXPECT_EQ(track.GetNotes()[0].nFirst, 1u);
    EXPECT_EQ(track.GetSampleCount(), 6u);
    SAMPLE s;
    ASSERT_TRUE(track.GetSample(6, &s));
    EXPECT_EQ(s.nChunk, 3u);
    // Chunk 3 was written with description 2; a 1 here shows that the second entry has no effect.
    EXPECT_EQ(s.nDescriptionIndex, 1u);
}

TEST(SampleIndex, SyncSamplesOutOfOrderAreSorted)
{
    FILM_TRACK t = SmallTrack();
    // Out of order, and 4 named twice: the repeat must not disturb the flags.
    t.syncs = {4, 1, 4, 6};
    CSampleFilm film({t});
    CIndexedFilm indexed(film.Bytes());
    const CTrackSamples& track = indexed.m_index.GetTrack(0);
    std::vector<bool> sync;
    SAMPLE s;
    for (CSampleCursor cursor(track); cursor.Next(&s);) sync.push_back(s.bSync);
    EXPECT_EQ(sync, (std::vector<bool>{true, false, false, true, false, true}));
    // Its source is the entry that named it first.
    for (const SAMPLE_SOURCE& src : track.GetSources(4)) {
        if (std::string(src.type, 4) == "stss") {
            // Sample 4 stands in entries 0 and 2 of the file. Sorting moves them, so the index has
            // to remember the entry numbers as they were.
            EXPECT_EQ(src.nEntry, 0);
        }
    }
}

TEST(SampleIndex, AClaimOfBillionsCostsWhatTheBoxHolds)
{
    // A stsz of one size for 4,000,000,000 samples, stts and stsc that agree,
    // in a file of a few hundred bytes: the samples whose bytes are in the file.
    FILM_TRACK t;
    t.sizes = {1, 1};
    t.durations = {1, 1};
    t.chunks = {2};
    CSampleFilm film({t});
    // All three tables get the same number. Were one left at 2, it would end the index first, and
    // the file's size would not be the limit under test.
    film.Patch("moov/trak/mdia/minf/stbl/stsz", 16, 4000000000u);
    film.Patch("moov/trak/mdia/minf/stbl/stts", 16, 4000000000u);
    film.Patch("moov/trak/mdia/minf/stbl/stsc", 20, 4000000000u);
    CIndexedFilm indexed(film.Bytes());
    const CTrackSamples& track = indexed.m_index.GetTrack(0);
    // Each sample is one byte, so the count is the bytes from the chunk's start to the file's end:
    // a chunk at 600 in a file of 650 bytes would give 50.
    uint64_t nFromChunk = film.Bytes().size() - film.Expected(0)[0].nOffset;
    EXPECT_EQ(track.GetSampleCount(), nFromChunk);
    ASSERT_FALSE(track.GetNotes().empty());
    EXPECT_EQ(track.GetNotes().back().eWhat, ESampleNote::SamplePastFile);
    SAMPLE s;
    ASSERT_TRUE(track.GetSample(nFromChunk, &s));
    EXPECT_EQ(s.nOffset + 1, film.Bytes().size());
}

// Fragments written by hand: a moof, its trafs and truns, and the mdat after it.
std::string Trex(uint32_t nTrackId, uint32_t nDuration, uint32_t nSize, uint32_t nFlags)
{
    return FullBox("trex", 0, 0, U32(nTrackId) + U32(1) + U32(nDuration) + U32(nSize) + U32(nFlags));
}

// The tracks have empty tables, so every sample comes from the fragments. track_IDs run from 1 to
// nTracks, and the trexes passed in have to use the same ones.
std::string FragmentedMoov(const std::string& strTrexes, int nTracks)
{
    std::string moov = FullBox("mvhd", 0, 0, Zeros(8) + U32(1000) + Zeros(84));
    for (int t = 1; t <= nTracks; ++t) {
        std::string stbl = Box("stbl", FullBox("stsd", 0, 0, U32(0)) + FullBox("stts", 0, 0, U32(0)) +
                                           FullBox("stsc", 0, 0, U32(0)) + FullBox("stsz", 0, 0, U32(0) + U32(0)) +
                                           FullBox("stco", 0, 0, U32(0)));
        // The zeros put the fields that matter in their right place: a version 0 tkhd has two
        // 4-byte times before the track_ID.
        moov += Box("trak", FullBox("tkhd", 0, 3, Zeros(8) + U32((uint32_t)t) + Zeros(68)) +
                                Box("mdia", FullBox("mdhd", 0, 0, Zeros(8) + U32(90000) + Zeros(8)) +
                                                FullBox("hdlr", 0, 0, Zeros(4) + "vide" + Zeros(13)) +
                                                Box("minf", stbl)));
    }
    return Box("moov", moov + Box("mvex", strTrexes));
}

struct FRAGMENT_CASE {
    uint64_t nOffset;
    uint32_t nSize, nDuration;
    int64_t nDecodeTime;
    bool bSync;
};

// Walks with a cursor and also looks each sample up by number. Offset and decode time are compared
// between the two ways, as both build on the samples before and could drift apart.
void ExpectFragmentSamples(const CTrackSamples& track, const std::vector<FRAGMENT_CASE>& want)
{
    ASSERT_EQ(track.GetSampleCount(), want.size());
    SAMPLE s;
    CSampleCursor cursor(track);
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_TRUE(cursor.Next(&s));
        EXPECT_EQ(s.nOffset, want[i].nOffset) << "sample " << i + 1;
        EXPECT_EQ(s.nSize, want[i].nSize) << "sample " << i + 1;
        EXPECT_EQ(s.nDuration, want[i].nDuration) << "sample " << i + 1;
        EXPECT_EQ(s.nDecodeTime, want[i].nDecodeTime) << "sample " << i + 1;
        EXPECT_EQ(s.bSync, want[i].bSync) << "sample " << i + 1;
        SAMPLE r;
        ASSERT_TRUE(track.GetSample(i + 1, &r));
        EXPECT_EQ(r.nOffset, s.nOffset);
        EXPECT_EQ(r.nDecodeTime, s.nDecodeTime);
    }
}

TEST(SampleIndex, ATrafThatNamesNoBaseFollowsTheTrafBeforeIt)
{
    // Track 1: tfhd with neither base flag, a trun of two sizes with a
    // data_offset from the moof. Track 2: tfhd with neither flag, defaults of
    // its own, a trun with no data_offset: its data follows track 1's; no
    // tfdt, so its times start at 0. Then a second moof whose track 2 has
    // default-base-is-moof: its data from that moof's first byte, its times
    // going on from the first moof's.
    std::string moov = FragmentedMoov(Trex(1, 10, 0, 0) + Trex(2, 20, 7, 0x10000), 2);
    auto Moof = [](uint32_t nDataOffset, uint32_t nTraf2Flags) {
        // trun flags 0x201 mean a data_offset and a size for each sample, here 3 and 4 bytes. Both
        // moofs carry the same tfdt, so track 1's times return to 5000 in the second instead of
        // running on to 5020.
        std::string traf1 = Box("traf", FullBox("tfhd", 0, 0, U32(1)) +
                                            FullBox("tfdt", 1, 0, U64(5000)) +
                                            FullBox("trun", 0, 0x201, U32(2) + U32(nDataOffset) + U32(3) + U32(4)));
        // trun flags 0x4 mean first_sample_flags alone, here 0: the first of the three samples is
        // sync, the other two keep the trex's 0x10000.
        std::string traf2 = Box("traf", FullBox("tfhd", 0, nTraf2Flags, U32(2)) + FullBox("trun", 0, 0x4, U32(3) + U32(0)));
        return Box("moof", FullBox("mfhd", 0, 0, U32(1)) + traf1 + traf2);
    };
    // The fields have fixed widths, so a moof built with zeros is as long as the real ones and
    // gives the data_offset they need.
    size_t nMoof = Moof(0, 0).size();
    std::string strHead = Box("ftyp", "isom" + U32(0) + "isom") + moov;
    // + 8 steps over the mdat's header. The data are track 1's 3 + 4 bytes, then track 2's three
    // samples of 7.
    std::string strFirst = Moof((uint32_t)nMoof + 8, 0) + Box("mdat", std::string(3 + 4 + 21, 'a'));
    std::string strSecond = Moof((uint32_t)nMoof + 8, 0x20000) + Box("mdat", std::string(3 + 4 + 21, 'b'));
    CIndexedFilm indexed(strHead + strFirst + strSecond);
    const uint64_t m1 = strHead.size(), m2 = m1 + strFirst.size();
    ASSERT_EQ(indexed.m_index.GetTrackCount(), 2u);
    ExpectFragmentSamples(indexed.m_index.GetTrack(0), {{m1 + nMoof + 8, 3, 10, 5000, true},
                                                         {m1 + nMoof + 11, 4, 10, 5010, true},
                                                         {m2 + nMoof + 8, 3, 10, 5000, true},
                                                         {m2 + nMoof + 11, 4, 10, 5010, true}});
    // Track 1's 7 bytes end at nMoof + 15, where track 2's begin. In the second moof they count
    // from m2 itself, and the times go on at 3 * 20 = 60.
    ExpectFragmentSamples(indexed.m_index.GetTrack(1), {{m1 + nMoof + 15, 7, 20, 0, true},
                                                         {m1 + nMoof + 22, 7, 20, 20, false},
                                                         {m1 + nMoof + 29, 7, 20, 40, false},
                                                         {m2, 7, 20, 60, true},
                                                         {m2 + 7, 7, 20, 80, false},
                                                         {m2 + 14, 7, 20, 100, false}});
    EXPECT_TRUE(indexed.m_index.GetTrack(0).GetNotes().empty());
    // The runs in file order: track 1's, track 2's, and again.
    const std::vector<FRAGMENT_ORDER>& order = indexed.m_index.GetFragmentOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].nTrack, 0u);
    EXPECT_EQ(order[1].nTrack, 1u);
    EXPECT_EQ(order[3].nRun, 1u);
    FRAGMENT_RUN run = indexed.m_index.GetTrack(1).GetRun(1);
    // nFragment counts from 1, unlike GetRun's argument. The run before held three samples, so
    // this one starts at 4, and 3 * 7 makes its 21 bytes.
    EXPECT_EQ(run.nFragment, 2u);
    EXPECT_EQ(run.nFirstSample, 4u);
    EXPECT_EQ(run.nDataOffset, m2);
    EXPECT_EQ(run.nDataSize, 21u);
    // The samples do have times, carried on from the run before; the flag tells only whether the
    // traf had a tfdt.
    EXPECT_FALSE(run.bHasDecodeTime);
    EXPECT_TRUE(indexed.m_index.GetTrack(0).GetRun(0).bHasDecodeTime);
}

TEST(SampleIndex, RunsThatLieAreCut)
{
    // A trun of defaults claiming 4,000,000,000 empty samples; a trun whose
    // count runs past its box; a track_ID no trak describes and no trex has.
    std::string moov = FragmentedMoov(Trex(1, 1, 0, 0), 1);
    // With trun flags 0 a sample takes no bytes in the box, and with a size of 0 none in the file,
    // so neither limits the count. The index stops at one sample for each byte of the file.
    std::string traf1 = Box("traf", FullBox("tfhd", 0, 0x20000, U32(1)) + FullBox("trun", 0, 0, U32(4000000000u)));
    // Flags 0x200 ask for a size for each sample, but only two follow where 1000 are claimed.
    std::string traf2 = Box("traf", FullBox("tfhd", 0, 0x20000, U32(9)) +
                                        FullBox("trun", 0, 0x200, U32(1000) + U32(1) + U32(1)));
    std::string strFile = Box("ftyp", "isom" + U32(0) + "isom") + moov + Box("moof", traf1 + traf2) + Box("mdat", "xy");
    CIndexedFilm indexed(strFile);
    ASSERT_EQ(indexed.m_index.GetTrackCount(), 2u);
    const CTrackSamples& one = indexed.m_index.GetTrack(0);
    EXPECT_EQ(one.GetSampleCount(), strFile.size());
    ASSERT_EQ(one.GetNotes().size(), 1u);
    EXPECT_EQ(one.GetNotes()[0].eWhat, ESampleNote::TooManySamples);
    const CTrackSamples& nine = indexed.m_index.GetTrack(1);
    EXPECT_EQ(nine.GetInfo().nTrackId, 9u);
    EXPECT_EQ(nine.GetInfo().nTrakOffset, -1);
    EXPECT_EQ(nine.GetSampleCount(), 2u);
    std::vector<ESampleNote> notes;
    for (const SAMPLE_NOTE& n : nine.GetNotes()) notes.push_back(n.eWhat);
    // The order counts too: the two missing boxes are noted before the trun's count.
    EXPECT_EQ(notes, (std::vector<ESampleNote>{ESampleNote::NoTrackBox, ESampleNote::NoTrackExtends,
                                               ESampleNote::CountPastBox}));
}

TEST(SampleIndex, ADataOffsetBeforeTheFileEndsTheTrack)
{
    std::string moov = FragmentedMoov(Trex(1, 1, 4, 0), 1);
    // data_offset is signed: 0x80000000 is -2147483648, which from the moof's start lands before
    // byte 0.
    std::string traf = Box("traf", FullBox("tfhd", 0, 0x20000, U32(1)) + FullBox("trun", 0, 0x1, U32(2) + U32(0x80000000u)));
    std::string strFile = Box("ftyp", "isom" + U32(0) + "isom") + moov + Box("moof", traf) + Box("mdat", "abcdefgh");
    CIndexedFilm indexed(strFile);
    const CTrackSamples& track = indexed.m_index.GetTrack(0);
    EXPECT_EQ(track.GetSampleCount(), 0u);
    ASSERT_EQ(track.GetNotes().size(), 1u);
    EXPECT_EQ(track.GetNotes()[0].eWhat, ESampleNote::SamplePastFile);
    EXPECT_EQ(track.GetNotes()[0].nFirst, 1u);
}

TEST(SampleIndex, EmptySamplesPastTheFileAreLeftOutToo)
{
    // A run of empty samples by the defaults, its data_offset far past the
    // file: they have no bytes, but their place is not in the file.
    std::string moov = FragmentedMoov(Trex(1, 1, 0, 0), 1);
    // 0x66000000 is 1711276032, a positive offset. Five samples are fewer than the file has bytes,
    // so the place alone ends the track.
    std::string traf = Box("traf", FullBox("tfhd", 0, 0x20000, U32(1)) + FullBox("trun", 0, 0x1, U32(5) + U32(0x66000000)));
    CIndexedFilm indexed(Box("ftyp", "isom" + U32(0) + "isom") + moov + Box("moof", traf));
    const CTrackSamples& track = indexed.m_index.GetTrack(0);
    EXPECT_EQ(track.GetSampleCount(), 0u);
    ASSERT_EQ(track.GetNotes().size(), 1u);
    EXPECT_EQ(track.GetNotes()[0].eWhat, ESampleNote::SamplePastFile);
}

TEST(SampleIndex, AMoofThatClaimsMoreThanTheFileIsReadAsFarAsTheFileGoes)
{
    // The last box, a moof whose size says 4,000 bytes: its traf is read, and
    // nothing past the file's end.
    std::string moov = FragmentedMoov(Trex(1, 1, 0, 0), 1);
    // tfhd flags 0x20010 make the moof the base and give a default size of 2 in place of the
    // trex's 0. A data_offset of 0 puts the 6 bytes at the start of the moof itself, inside the
    // file.
    std::string traf = Box("traf", FullBox("tfhd", 0, 0x20010, U32(1) + U32(2)) + FullBox("trun", 0, 0x1, U32(3) + U32(0)));
    std::string strHead = Box("ftyp", "isom" + U32(0) + "isom") + Box("mdat", "abcdef") + moov;
    std::string strMoof = Box("moof", traf);
    strMoof.replace(0, 4, U32(4000));
    std::string strFile = strHead + strMoof;
    CMemoryByteSource source(strFile);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    // Built by hand instead of through CIndexedFilm, so that the index reads through a reader that
    // can tell whether a read left the file's bytes. It is declared before the index, which is
    // given its address.
    CGuardedReader reader(strFile, 0, (int64_t)strFile.size());
    CSampleIndex index(scan.pTree->GetRoot(), &reader);
    ASSERT_EQ(index.GetTrackCount(), 1u);
    EXPECT_EQ(index.GetTrack(0).GetSampleCount(), 3u);
    EXPECT_FALSE(reader.HasStrayed());
}

TEST(SampleIndex, NotesInBothLanguages)
{
    // In order: kind, box type, box offset, the count claimed and the count that fits.
    SAMPLE_NOTE note{ESampleNote::CountPastBox, {'s', 't', 's', 'z'}, 1234, 4000000000u, 6};
    EXPECT_EQ(FormatSampleNote(note, ETextLanguage::English),
              "stsz at offset 1234: its count claims 4000000000 entries, only 6 lie inside the box");
    EXPECT_EQ(FormatSampleNote(note, ETextLanguage::Chinese), "stsz（偏移 1234）：计数为 4000000000 个条目，节点内只有 6 个");
}

// Every film of samples/: the samples found at random are those walked in
// order, and the chunks hold them all.
TEST(SampleIndex, FilmsAgreeWithThemselves)
{
    int nTracks = 0;
    for (const char* pszDir : {"", "/iso", "/index"}) {
        std::string strDir = std::string(TESSERY_SAMPLES_DIR) + pszDir;
        DIR* d = opendir(strDir.c_str());
        ASSERT_NE(d, nullptr);
        while (dirent* e = readdir(d)) {
            std::string strName = e->d_name;
            // Leaves out the . and .. entries, the scripts and whatever is not a regular file.
            if (strName.size() < 4 || strName.find(".sh") != std::string::npos || e->d_type != DT_REG) continue;
            std::ifstream in(strDir + "/" + strName, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            CIndexedFilm indexed(ss.str());
            for (size_t t = 0; t < indexed.m_index.GetTrackCount(); ++t) {
                const CTrackSamples& track = indexed.m_index.GetTrack(t);
                std::vector<SAMPLE> walked;
                SAMPLE s;
                for (CSampleCursor cursor(track); cursor.Next(&s);) walked.push_back(s);
                ASSERT_EQ(walked.size(), track.GetSampleCount()) << strName;
                uint64_t nBytes = 0, nChunkBytes = 0;
                for (const SAMPLE& w : walked) {
                    ASSERT_TRUE(track.GetSample(w.nNumber, &s));
                    EXPECT_EQ(s.nOffset, w.nOffset) << strName << " sample " << w.nNumber;
                    EXPECT_EQ(s.nDecodeTime, w.nDecodeTime) << strName << " sample " << w.nNumber;
                    EXPECT_EQ(s.nCompositionTime, w.nCompositionTime) << strName << " sample " << w.nNumber;
                    EXPECT_EQ(s.bSync, w.bSync) << strName << " sample " << w.nNumber;
                    // A sample with nChunk 0 is in no chunk, so its bytes stay out of the sum the
                    // chunks must match.
                    if (w.nChunk) nBytes += w.nSize;
                }
                track.ForEachChunk([&](const SAMPLE_CHUNK& c) {
                    nChunkBytes += c.nBytes;
                    return true;
                });
                EXPECT_EQ(nChunkBytes, nBytes) << strName;
                ++nTracks;
            }
        }
        closedir(d);
    }
    // Keeps the test from passing with little or nothing compared, as when the directories hold no
    // films.
    EXPECT_GT(nTracks, 50);
}

}  // namespace
