// SPDX-License-Identifier: Apache-2.0
// A window on a table: a run of its entries shown besides its first and last
// ones, for one table named by where its entries begin, or for every table;
// each run left out is noted as a gap with its table; and a sink that takes
// the fields one by one instead of keeping them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fields/FieldsFixture.h"

using namespace fixture;

namespace {

const char kGap[] = "\xe2\x80\xa6";

// stsz with nEntries sizes 1000, 1001, ...: its entries begin 20 bytes into the box.
std::string Sizes(uint32_t nEntries)
{
    std::string s = U32(0) + U32(nEntries);
    for (uint32_t i = 0; i < nEntries; ++i) s += U32(1000 + i);
    return FullBox("stsz", 0, 0, s);
}
constexpr int64_t kSizesTable = kGuard + 20;

// The names of the fields after the header and the full box's version and flags.
std::string Names(const CDecoded& d)
{
    std::string s;
    for (const BOX_FIELD& f : d.m_result.arrFields)
        if (f.strName.rfind("entry[", 0) == 0 || f.strName == kGap) s += f.strName + " ";
    return s;
}

DECODE_SETUP Window(int64_t nTable, uint64_t nFirst, uint64_t nCount)
{
    DECODE_SETUP s;
    s.options.nWindowTable = nTable;
    s.options.nWindowFirst = nFirst;
    s.options.nWindowCount = nCount;
    return s;
}

struct CKeepingSink final : CFieldSink {
    void OnField(const BOX_FIELD& f) override { m_fields.push_back(f); }
    std::vector<BOX_FIELD> m_fields;
};

}  // namespace

TEST(TableWindow, AWindowShowsItsRunBesidesTheFirstAndLastEntries)
{
    const struct {
        const char* pszWhat;
        DECODE_SETUP setup;
        const char* pszNames;
    } cases[] = {
        {"no window", DECODE_SETUP(), "entry[0] entry[1] entry[2] … entry[9] "},
        {"in the middle", Window(kSizesTable, 5, 2), "entry[0] entry[1] entry[2] … entry[5] entry[6] … entry[9] "},
        {"next to the first", Window(kSizesTable, 3, 2), "entry[0] entry[1] entry[2] entry[3] entry[4] … entry[9] "},
        {"over the last", Window(kSizesTable, 7, 100), "entry[0] entry[1] entry[2] … entry[7] entry[8] entry[9] "},
        {"past the end", Window(kSizesTable, 10, 5), "entry[0] entry[1] entry[2] … entry[9] "},
        {"on another table", Window(kSizesTable + 4, 5, 2), "entry[0] entry[1] entry[2] … entry[9] "},
        {"on every table", Window(FIELD_OPTIONS::kEveryTable, 4, 1), "entry[0] entry[1] entry[2] … entry[4] … entry[9] "},
    };
    for (const auto& c : cases) {
        CDecoded d = Decode(Sizes(10), c.setup);
        EXPECT_EQ(Names(d), c.pszNames) << c.pszWhat;
        EXPECT_EQ(d.Stop(), "") << c.pszWhat;
        EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
    }
    // The entries of the window are read where they lie.
    CDecoded d = Decode(Sizes(10), Window(kSizesTable, 5, 2));
    ASSERT_NE(d.Field("entry[6]"), nullptr);
    EXPECT_EQ(d.Value("entry[6]"), "entry_size 1006");
    EXPECT_EQ(d.Field("entry[6]")->nOffset, kSizesTable + 6 * 4);
}

TEST(TableWindow, EachRunLeftOutIsAGapOfItsTable)
{
    CDecoded d = Decode(Sizes(1000), Window(kSizesTable, 500, 10));
    const std::vector<FIELD_GAP>& gaps = d.m_result.arrGaps;
    ASSERT_EQ(gaps.size(), 2u);
    const uint64_t expected[][2] = {{3, 500}, {510, 999}};
    for (size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_EQ(gaps[i].nTable, kSizesTable) << i;
        EXPECT_EQ(gaps[i].nFirst, expected[i][0]) << i;
        EXPECT_EQ(gaps[i].nEnd, expected[i][1]) << i;
        EXPECT_EQ(gaps[i].nCount, 1000u) << i;
        // The gap's field is the "…" that stands for it, over its entries' bytes.
        ASSERT_LT(gaps[i].nField, d.m_result.arrFields.size()) << i;
        const BOX_FIELD& f = d.m_result.arrFields[gaps[i].nField];
        EXPECT_EQ(f.strName, kGap) << i;
        EXPECT_EQ(f.nOffset, kSizesTable + (int64_t)expected[i][0] * 4) << i;
        EXPECT_EQ(f.nSize, (int64_t)(expected[i][1] - expected[i][0]) * 4) << i;
    }
    EXPECT_EQ(d.Value("entry[509]"), "entry_size 1509");
    // The window runs over the whole table: no gap.
    CDecoded whole = Decode(Sizes(1000), Window(kSizesTable, 0, 1000));
    EXPECT_TRUE(whole.m_result.arrGaps.empty());
    EXPECT_EQ(whole.m_result.arrFields.size(), d.m_result.arrFields.size() - 2 - 14 + 1000);
}

TEST(TableWindow, TablesWalkedEntryByEntryAndPackedOnesTakeTheWindowToo)
{
    // Nero chapters: a start time, a length and a title each.
    std::string strChapters;
    for (int i = 0; i < 200; ++i) strChapters += U64((uint64_t)i * 10000000) + U8(2) + "c" + std::string(1, (char)('a' + i % 26));
    std::string strChpl = FullBox("chpl", 1, 0, U32(0) + U8(200) + strChapters);
    const int64_t nChapterTable = kGuard + 12 + 4 + 1;
    DECODE_SETUP s = Window(nChapterTable, 100, 2);
    s.pszParent = "udta";
    CDecoded chapters = Decode(strChpl, s);
    EXPECT_EQ(chapters.Value("chapter[101]").substr(0, 18), "start_time 1010000") << chapters.Payload();
    EXPECT_EQ(chapters.Field("chapter[101]")->nOffset, nChapterTable + 101 * 11);
    EXPECT_EQ(chapters.Value("chapter[99]"), "<absent>");
    ASSERT_EQ(chapters.m_result.arrGaps.size(), 2u);
    EXPECT_EQ(chapters.m_result.arrGaps[0].nTable, nChapterTable);
    EXPECT_EQ(chapters.m_result.arrGaps[1].nFirst, 102u);

    // Sizes of 4 bits, two a byte.
    std::string strNibbles(50, '\x12');
    DECODE_SETUP n = Window(kGuard + 20, 61, 2);
    CDecoded packed = Decode(FullBox("stz2", 0, 0, U24(0) + U8(4) + U32(100) + strNibbles), n);
    EXPECT_EQ(packed.Value("entry[61]"), "entry_size 2");
    EXPECT_EQ(packed.Value("entry[62]"), "entry_size 1");
    EXPECT_EQ(packed.Field("entry[62]")->nOffset, kGuard + 20 + 31);
    ASSERT_EQ(packed.m_result.arrGaps.size(), 2u);
    EXPECT_EQ(packed.m_result.arrGaps[1].nFirst, 63u);
    EXPECT_EQ(packed.m_result.arrGaps[1].nEnd, 99u);
}

TEST(TableWindow, ASinkGetsEveryFieldInOrderAndNothingIsKept)
{
    const std::string boxes[] = {
        Sizes(10),
        FullBox("senc", 0, 2, U32(2) + U64(0) + U16(2) + U16(5) + U32(680) + U16(5) + U32(2508) + U64(1) + U16(0)),
        FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(5000) + Zeros(80)),
        FullBox("stco", 0, 0, U32(10) + U32(1)),   // past the box: a stop
    };
    for (const std::string& strBox : boxes) {
        DECODE_SETUP keep = Window(FIELD_OPTIONS::kEveryTable, 0, 100);
        CDecoded kept = Decode(strBox, keep);
        CKeepingSink sink;
        DECODE_SETUP sent = keep;
        sent.options.pSink = &sink;
        CDecoded d = Decode(strBox, sent);
        EXPECT_TRUE(d.m_result.arrFields.empty()) << strBox.substr(4, 4);
        ASSERT_EQ(sink.m_fields.size(), kept.m_result.arrFields.size()) << strBox.substr(4, 4);
        for (size_t i = 0; i < sink.m_fields.size(); ++i) {
            EXPECT_EQ(sink.m_fields[i].strName, kept.m_result.arrFields[i].strName) << i;
            EXPECT_EQ(sink.m_fields[i].strValue, kept.m_result.arrFields[i].strValue) << i;
            EXPECT_EQ(sink.m_fields[i].nOffset, kept.m_result.arrFields[i].nOffset) << i;
        }
        EXPECT_EQ(d.Stop(), kept.Stop());
    }
    // What is appended to a field reaches the sink with it.
    CKeepingSink sink;
    DECODE_SETUP s;
    s.options.pSink = &sink;
    Decode(FullBox("senc", 0, 2, U32(1) + U64(0) + U16(0)), s);
    ASSERT_GE(sink.m_fields.size(), 4u);
    EXPECT_EQ(sink.m_fields[3].strName, "flags");
    EXPECT_NE(sink.m_fields[3].strValue.find("UseSubSampleEncryption"), std::string::npos) << sink.m_fields[3].strValue;
}

TEST(TableWindow, AWindowOverEveryEntryOfAHostileCountStaysBounded)
{
    // Four billion entries claimed in a box of 20 bytes, a window of a hundred.
    CKeepingSink sink;
    DECODE_SETUP s = Window(FIELD_OPTIONS::kEveryTable, 0, 100);
    s.options.pSink = &sink;
    CDecoded d = Decode(FullBox("stts", 0, 0, U32(0xffffffff) + U32(1)), s);
    EXPECT_LE(sink.m_fields.size(), 110u);
    EXPECT_EQ(d.Stop(), "stopped at offset 40: entry 1 of 4294967295 runs past the box");
    // Entries of no bytes at all: as many as the window, no more.
    CKeepingSink empty;
    DECODE_SETUP e = Window(FIELD_OPTIONS::kEveryTable, 0, 100);
    e.options.pSink = &empty;
    Decode(FullBox("senc", 0, 0, U32(0xffffffff)), e);
    EXPECT_LE(empty.m_fields.size(), 110u);
}
