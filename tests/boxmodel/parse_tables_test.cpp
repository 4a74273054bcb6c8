// SPDX-License-Identifier: Apache-2.0
// Sample size, sample-to-chunk and chunk offset boxes: counts, tables, results.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/ParsedFile.h"
#include "boxmodel/SampleInfo.h"
#include "tests/boxmodel/SampleTableFixture.h"

using namespace fixture;

namespace {

std::string U32s(std::initializer_list<uint32_t> values)
{
    std::string s;
    for (uint32_t v : values) s += U32(v);
    return s;
}
// The fixed payload is version and flags, size and count, 12 bytes, which is the base of each stsz
// result below. The table may hold fewer entries than nCount claims.
std::string Stsz(uint32_t nSize, uint32_t nCount, const std::string& strTable = std::string())
{
    return FullBox("stsz", 0, 0, U32(nSize) + U32(nCount) + strTable);
}
// Serves stsc, stco and co64, whose fixed payload is version and flags plus the count, 8 bytes.
// For co64 the caller writes each offset as two words, high half first.
std::string Table(const char* pszType, uint32_t nCount, const std::string& strTable = std::string())
{
    return FullBox(pszType, 0, 0, U32(nCount) + strTable);
}

// The record's group for the box's kind, as one count and one flat list.
struct CGroup {
    // The count as the record keeps it, signed and as claimed by the box; it can differ from the
    // number of values below.
    int32_t nCount;
    std::vector<uint64_t> arrValues;
};
// Any type other than stsz and stsc falls to the last branch, so stco and co64 are both read from
// the one chunk offset group.
CGroup GroupOf(const std::string& strType, const CSampleInfo& info)
{
    CGroup g{0, {}};
    if (strType == "stsz") {
        g.nCount = info.GetSampleCount();
        // Without the cast, a stored size with its top bit set would be sign-extended when widened
        // to 64 bits.
        for (int32_t n : info.GetSampleSizeTable()) g.arrValues.push_back((uint32_t)n);
    } else if (strType == "stsc") {
        g.nCount = info.GetSampleToChunkCount();
        // Each entry becomes three values in a row, so a caller that wants the number of entries
        // has to divide by 3.
        for (const CSampleToChunkEntry& e : info.GetSampleToChunkTable()) {
            g.arrValues.push_back((uint32_t)e.m_nFirstChunk);
            g.arrValues.push_back((uint32_t)e.m_nSamplesPerChunk);
            g.arrValues.push_back((uint32_t)e.m_nSampleDescriptionIndex);
        }
    } else {
        g.nCount = info.GetChunkCount();
        g.arrValues.assign(info.GetChunkOffsetTable().begin(), info.GetChunkOffsetTable().end());
    }
    return g;
}

}  // namespace

TEST(ParseTables, CountsTablesAndResults)
{
    // A result is the fixed part plus count times entry size: 12 + 3 * 4 = 24 for stsz, 8 + 2 * 12
    // = 32 for stsc. A sample size other than 0 means no table, so the 512 row stops at 12 and
    // keeps none of the words that follow. A count with the top bit set turns negative, 0xfffffffe
    // into -2, and adds neither entries nor length. Of each co64 pair the low word is kept: 1 and
    // 0x1000 give 4096.
    struct Case {
        const char* pszName;
        std::string strBytes;
        int32_t nResult;
        int32_t nCount;
        std::vector<uint64_t> arrValues;
    } cases[] = {
        {"stsz size 0, 3 entries", Stsz(0, 3, U32s({10, 20, 30})), 24, 3, {10, 20, 30}},
        {"stsz size 512, count 100", Stsz(512, 100, U32s({1, 2})), 12, 100, {}},
        {"stsz count with top bit", Stsz(0, 0x80000000u, U32s({1, 2})), 12, INT32_MIN, {}},
        {"stsz count 0", Stsz(0, 0), 12, 0, {}},
        {"stsc 2 entries", Table("stsc", 2, U32s({1, 5, 1, 3, 2, 1})), 32, 2, {1, 5, 1, 3, 2, 1}},
        {"stsc 0 entries", Table("stsc", 0), 8, 0, {}},
        {"stsc count with top bit", Table("stsc", 0xfffffffeu, U32s({1, 5, 1})), 8, -2, {}},
        {"stco 3 entries", Table("stco", 3, U32s({48, 4096, 0xfffffff0u})), 20, 3, {48, 4096, 4294967280u}},
        {"stco count with top bit", Table("stco", 0x80000001u, U32s({48})), 8, INT32_MIN + 1, {}},
        {"co64 3 entries, low halves", Table("co64", 3, U32s({0, 48, 1, 0x1000, 0, 0xffffffffu})), 32, 3,
         {48, 4096, 4294967295u}},
        {"co64 count with top bit", Table("co64", 0x80000000u, U32s({0, 48})), 8, INT32_MIN, {}},
    };
    for (const Case& c : cases) {
        CParsedBox parsed(c.strBytes);
        EXPECT_EQ(parsed.m_nResult, c.nResult) << c.pszName;
        CGroup g = GroupOf(parsed.m_pBox->GetType(), parsed.m_info);
        EXPECT_EQ(g.nCount, c.nCount) << c.pszName;
        EXPECT_EQ(g.arrValues, c.arrValues) << c.pszName;
    }
}

TEST(ParseTables, StszKeepsSizeAndCountAsRead)
{
    // 0xfffffe00 read as a signed 32-bit number is -512. It is not 0, so no table is expected
    // despite the count of 7.
    CParsedBox parsed(Stsz(0xfffffe00u, 7));
    EXPECT_EQ(parsed.m_info.GetSampleSize(), -512);
    EXPECT_EQ(parsed.m_info.GetSampleCount(), 7);
    EXPECT_TRUE(parsed.m_info.GetSampleSizeTable().empty());
    EXPECT_EQ(parsed.m_nResult, 12);
}

TEST(ParseTables, TablesHoldOnlyTheEntriesInsideTheBoxAndTheFile)
{
    struct Case {
        const char* pszName;
        std::string strBytes;
        // Whole entries only: four words make one stsc entry of three, and five words make two
        // co64 entries of two, with the odd word dropped.
        size_t nStored;
        int32_t nResult;   // from the count of 1000 alone
    } cases[] = {
        // The box ends after two entries; the bytes after it are not entries.
        {"stsz, box end", Stsz(0, 1000, U32s({1, 2})) + U32s({3, 4, 5}), 2, 12 + 4 * 1000},
        {"stsc, box end", Table("stsc", 1000, U32s({1, 2, 3, 4})) + Zeros(24), 1, 8 + 12 * 1000},
        {"stco, box end", Table("stco", 1000, U32s({1, 2, 3})) + Zeros(16), 3, 8 + 4 * 1000},
        {"co64, box end", Table("co64", 1000, U32s({0, 1, 0, 2, 0})) + Zeros(16), 2, 8 + 8 * 1000},
        // The box claims more than the file holds.
        {"stsz, file end", Header(4000, "stsz") + Zeros(8) + U32s({1000, 7, 8, 9}), 3, 12 + 4 * 1000},
        {"co64, file end", Header(4000, "co64") + Zeros(4) + U32s({1000, 0, 7, 0}), 1, 8 + 8 * 1000},
        // A box shorter than its own fields.
        {"stco shorter than its count", Header(12, "stco") + Zeros(4) + U32s({1000, 5}), 0, 8 + 4 * 1000},
    };
    for (const Case& c : cases) {
        CParsedBox parsed(c.strBytes);
        // The counts claim far more; the result still follows from them.
        EXPECT_EQ(parsed.m_nResult, c.nResult) << c.pszName;
        // GroupOf flattens an stsc entry into three values, so its list is divided back into
        // entries.
        EXPECT_EQ(GroupOf(parsed.m_pBox->GetType(), parsed.m_info).arrValues.size() /
                      (std::string(parsed.m_pBox->GetType()) == "stsc" ? 3 : 1),
                  c.nStored)
            << c.pszName;
    }
}

TEST(ParseTables, ResultsSaturateInsteadOfWrapping)
{
    // Each count makes the 32-bit result wrap to a small value; a box placed
    // where the wrapped result points must not become a child.
    struct Case {
        // The first four characters must be the box type, because the expected shape below is
        // built from them.
        const char* pszName;
        std::string strBytes;
    } cases[] = {
        {"stsz 12 + 4 * 2^30", Stsz(0, 0x40000000u, Box("free"))},
        {"stsc 8 + 12 * 0x15555556", Table("stsc", 0x15555556u, Zeros(8) + Box("free"))},
        {"stco 8 + 4 * 2^30", Table("stco", 0x40000000u, Box("free"))},
        {"co64 8 + 8 * 2^29", Table("co64", 0x20000000u, Box("free"))},
    };
    // For stsz, 12 + 4 * 2^30 is 2^32 + 12, which wraps to 12, right where the free box lies. For
    // stsc, 12 * 0x15555556 is 2^32 + 8, so the sum wraps to 16, and the 8 zeros move the free box
    // there.
    for (const Case& c : cases) {
        CParsedBox parsed(c.strBytes);
        EXPECT_EQ(parsed.m_nResult, INT32_MAX) << c.pszName;
        // With the result held at INT32_MAX the search for children starts far beyond the box, so
        // the inner free stays hidden while the sibling after stbl is still found.
        CParsedBytes scan(Box("stbl", c.strBytes) + Box("free"));
        EXPECT_EQ(Shape(scan.m_pRoot), "stbl(" + std::string(c.pszName, 4) + ") free") << c.pszName;
    }
}

TEST(ParseTables, HostileCountsScanInBoundedMemory)
{
    // Every table box claims 2,147,483,647 entries in a few bytes.
    const uint32_t kMax = 0x7fffffff;
    // The stts box comes last to show that the scan goes on to the next sibling by box size,
    // whatever the tables before it claim.
    std::string strStbl = Box("stbl", Stsz(0, kMax, U32s({11, 12})) + Table("stsc", kMax, U32s({1, 2, 3})) +
                                          Table("stco", kMax, U32s({40, 41, 42})) + Box("stts"));
    std::string strStbl64 = Box("stbl", Table("co64", kMax, U32s({0, 50})));
    CParsedBytes scan(Box("moov", Box("trak", strStbl) + Box("trak", strStbl64)) + Box("mdat", Zeros(8)));
    EXPECT_EQ(Shape(scan.m_pRoot), "moov(trak(stbl(stsz stsc stco stts)) trak(stbl(co64))) mdat");

    // Both tracks write into this one record. The second has only a co64 box, so the stsz and stsc
    // groups are still those of the first.
    const CSampleInfo* pInfo = scan.Info();
    EXPECT_EQ(pInfo->GetSampleCount(), INT32_MAX);
    EXPECT_EQ(pInfo->GetSampleSizeTable(), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(pInfo->GetSampleToChunkCount(), INT32_MAX);
    // The three words present make exactly one entry; the size is asserted before that entry is
    // indexed.
    ASSERT_EQ(pInfo->GetSampleToChunkTable().size(), 1u);
    EXPECT_EQ(pInfo->GetSampleToChunkTable()[0].m_nSampleDescriptionIndex, 3);
    // The later co64 replaced the stco group.
    EXPECT_EQ(pInfo->GetChunkCount(), INT32_MAX);
    // The 40, 41 and 42 of the stco box are gone: a later table replaces the earlier one and is
    // not appended to it.
    EXPECT_EQ(pInfo->GetChunkOffsetTable(), (std::vector<uint32_t>{50}));
}

TEST(ParseTables, LaterTrackReplacesEveryGroup)
{
    // The first track fills each group, so whatever the second fails to replace would show. Its
    // stsz has a fixed size of 32 and no table, which must also clear the sizes 1, 2 and 3.
    std::string strFirst = Box("stbl", Stsz(0, 3, U32s({1, 2, 3})) + Table("stsc", 1, U32s({1, 3, 1})) +
                                           Table("stco", 2, U32s({100, 200})));
    std::string strSecond = Box("stbl", Stsz(32, 50) + Table("stsc", 2, U32s({1, 20, 1, 3, 10, 2})) +
                                            Table("co64", 1, U32s({0, 300})));
    CParsedBytes scan(Box("moov", Box("trak", strFirst) + Box("trak", strSecond)) + Box("mdat"));
    ASSERT_EQ(Shape(scan.m_pRoot), "moov(trak(stbl(stsz stsc stco)) trak(stbl(stsz stsc co64))) mdat");
    const CSampleInfo* pInfo = scan.Info();
    EXPECT_EQ(pInfo->GetSampleSize(), 32);
    EXPECT_EQ(pInfo->GetSampleCount(), 50);
    EXPECT_TRUE(pInfo->GetSampleSizeTable().empty());
    EXPECT_EQ(GroupOf("stsc", *pInfo).arrValues, (std::vector<uint64_t>{1, 20, 1, 3, 10, 2}));
    EXPECT_EQ(pInfo->GetChunkCount(), 1);
    EXPECT_EQ(pInfo->GetChunkOffsetTable(), (std::vector<uint32_t>{300}));
}

TEST(ParseTables, LargeSampleTableFixtureParses)
{
    const int kEntries = 5000;
    CParsedBytes scan(MakeLargeSampleTableFile(kEntries));
    const CSampleInfo* pInfo = scan.Info();
    EXPECT_EQ(pInfo->GetSampleCount(), kEntries);
    ASSERT_EQ(pInfo->GetSampleSizeTable().size(), (size_t)kEntries);
    EXPECT_EQ(pInfo->GetSampleToChunkTable().size(), (size_t)kEntries);
    // Asserted, not just expected, since front() and back() below need a table that is not empty.
    ASSERT_EQ(pInfo->GetChunkOffsetTable().size(), (size_t)kEntries);
    // Chunk offsets point into mdat, the last top-level box.
    const CBox* pMdat = scan.At("/2");
    ASSERT_NE(pMdat, nullptr);
    EXPECT_STREQ(pMdat->GetType(), "mdat");
    // The first chunk starts right behind mdat's 8-byte header, and the last one must start before
    // the end of the box.
    EXPECT_EQ(pInfo->GetChunkOffsetTable().front(), (uint64_t)pMdat->GetOffset() + 8);
    EXPECT_LT(pInfo->GetChunkOffsetTable().back(), (uint64_t)pMdat->GetOffset() + pMdat->GetSize());
}
