// SPDX-License-Identifier: Apache-2.0
// Finding in a scanned film: queries read strictly; boxes by type and path,
// fields by name and value (every entry of a table, not only those the
// details show), bytes anywhere in the file, each hit in the deepest box that
// holds it; a search stopped at its most hits or by the user keeps what it found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/ScanProgress.h"
#include "boxmodel/find/BoxFinder.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/ParsedFile.h"

using namespace fixture;

namespace {

// ftyp at 0, moov at 24 with mvhd (32), a trak (140) holding tkhd-less mdia
// and an stbl with an stsz of nSizes entries 1000, 1001, ...; then udta with
// an ilst of ©too; then mdat.
std::string Film(uint32_t nSizes, const std::string& strMedia = std::string(64, 'm'))
{
    std::string strSizes = U32(0) + U32(nSizes);
    for (uint32_t i = 0; i < nSizes; ++i) strSizes += U32(1000 + i);
    std::string strStbl = Box("stbl", FullBox("stsz", 0, 0, strSizes));
    std::string strTrak = Box("trak", Box("mdia", FullBox("mdhd", 0, 0, U32(0) + U32(0) + U32(90000) + U32(9000) +
                                                                           U16(0x55c4) + U16(0)) +
                                                      Box("minf", strStbl)));
    return Box("ftyp", "isom" + U32(0x200) + "isommp42") +
           Box("moov", FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(5000) + Zeros(80)) + strTrak +
                           Box("udta", Box("\xa9too", "Lavf60"))) +
           Box("mdat", strMedia);
}

CFindQuery Query(EFindKind eKind, const std::string& strText, const std::string& strName = std::string())
{
    CFindQuery q;
    std::string strError;
    EXPECT_TRUE(q.Parse(FIND_QUERY{eKind, strText, strName}, &strError)) << strText << ": " << strError;
    return q;
}

std::vector<std::string> Paths(const FIND_RESULT& r)
{
    std::vector<std::string> v;
    for (const FIND_HIT& h : r.arrHits) v.push_back(h.pBox ? h.pBox->GetPath() : "<none>");
    return v;
}

// A progress sink that says stop after nAllowed reports.
struct CStopAfter final : CScanProgress {
    explicit CStopAfter(int nAllowed) : m_nLeft(nAllowed) {}
    bool OnScanProgress(int64_t nPos, int64_t nEnd) override
    {
        m_nLastPos = nPos;
        m_nEnd = nEnd;
        ++m_nReports;
        return m_nLeft-- > 0;
    }
    int m_nLeft;
    int m_nReports = 0;
    int64_t m_nLastPos = -1, m_nEnd = -1;
};

// "mm": once in the ftyp's brands, 63 times in the mdat's 64 m.
std::vector<std::string> MmHits()
{
    std::vector<std::string> v(1, "/0");
    v.insert(v.end(), 63, "/2");
    return v;
}

}  // namespace

TEST(FindQuery, WhatCannotBeSearchedForIsRefusedWithItsReason)
{
    const std::string strLong(2050, 'a');   // outlives the table
    const struct {
        EFindKind eKind;
        const char* pszText;
        const char* pszName;
        bool bRead;
    } cases[] = {
        {EFindKind::Type, "moov", "", true},
        {EFindKind::Type, " \xc2\xa9too ", "", true},
        {EFindKind::Type, "\\xa9too", "", true},
        {EFindKind::Type, "", "", false},
        {EFindKind::Type, "moovs", "", false},
        {EFindKind::Type, "\xe4\xb8\xad", "", false},
        {EFindKind::Path, "/1/0", "", true},
        {EFindKind::Path, "moov/trak[0]/mdia", "", true},
        {EFindKind::Path, "1/0", "", false},
        {EFindKind::Path, "/01", "", false},
        {EFindKind::Path, "", "", false},
        {EFindKind::Field, "1000", "", true},
        {EFindKind::Field, "", "timescale", true},
        {EFindKind::Field, "", "", false},
        {EFindKind::Bytes, "66 74 79 70", "", true},
        {EFindKind::Bytes, "6674797", "", false},
        {EFindKind::Bytes, "66 7g", "", false},
        {EFindKind::Bytes, "  ", "", false},
        {EFindKind::Bytes, strLong.c_str(), "", false},
    };
    for (const auto& c : cases) {
        CFindQuery q;
        std::string strError;
        EXPECT_EQ(q.Parse(FIND_QUERY{c.eKind, c.pszText, c.pszName}, &strError), c.bRead) << c.pszText;
        EXPECT_EQ(strError.empty(), c.bRead) << c.pszText << ": " << strError;
    }
    EXPECT_EQ(Query(EFindKind::Bytes, "66 74\t79 70").GetBytes(), "ftyp");
    EXPECT_EQ(Query(EFindKind::Bytes, "00FFaa").GetBytes(), std::string("\x00\xff\xaa", 3));
}

TEST(FindQuery, AnOffsetIsDecimalOrHex)
{
    const struct {
        const char* pszText;
        bool bRead;
        int64_t nOffset;
    } cases[] = {
        {"0", true, 0},
        {" 1234 ", true, 1234},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"9223372036854775807", true, INT64_MAX},
        {"0x7fffffffffffffff", true, INT64_MAX},
        {"9223372036854775808", false, 0},
        {"0x8000000000000000", false, 0},
        {"-1", false, 0},
        {"0x", false, 0},
        {"1f", false, 0},
        {"12 34", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        int64_t n = -7;
        EXPECT_EQ(ParseOffsetText(c.pszText, &n), c.bRead) << c.pszText;
        if (c.bRead) {
            EXPECT_EQ(n, c.nOffset) << c.pszText;
        }
    }
}

TEST(FindInTree, ATypeFindsEveryBoxOfItInFileOrderAndOnlyThat)
{
    CParsedBytes file(Film(10) + Box("free") + Box("moov", Box("trak")));
    const struct {
        const char* pszType;
        std::vector<std::string> paths;
    } cases[] = {
        {"moov", {"/1", "/4"}},
        {"trak", {"/1/1", "/4/0"}},
        {"stsz", {"/1/1/0/1/0/0"}},
        {"\xc2\xa9too", {"/1/2/0"}},
        {"\\xa9too", {"/1/2/0"}},
        {"MOOV", {}},   // a type is a code: case counts
        {"moo", {}},
    };
    for (const auto& c : cases) {
        FIND_RESULT r = FindInTree(Query(EFindKind::Type, c.pszType), file.m_pRoot, &file.m_source, nullptr);
        EXPECT_EQ(Paths(r), c.paths) << c.pszType;
        EXPECT_FALSE(r.bMore);
    }
    // A box found stands for its header's bytes.
    FIND_RESULT r = FindInTree(Query(EFindKind::Type, "mvhd"), file.m_pRoot, &file.m_source, nullptr);
    ASSERT_EQ(r.arrHits.size(), 1u);
    EXPECT_EQ(r.arrHits[0].nOffset, 32);
    EXPECT_EQ(r.arrHits[0].nSize, 8);
    // The most hits kept.
    FIND_RESULT two = FindInTree(Query(EFindKind::Type, "trak"), file.m_pRoot, &file.m_source, nullptr, 1);
    EXPECT_EQ(Paths(two), std::vector<std::string>{"/1/1"});
    EXPECT_TRUE(two.bMore);
}

TEST(FindInTree, APathFindsTheOneBoxItNames)
{
    CParsedBytes file(Film(10));
    const struct {
        const char* pszPath;
        const char* pszFound;
    } cases[] = {
        {"/1/0", "/1/0"},
        {"moov/trak/mdia/minf/stbl/stsz", "/1/1/0/1/0/0"},
        {"moov/udta/\xc2\xa9too", "/1/2/0"},   // © as the tree shows it
        {"moov/udta/\\xa9too", "/1/2/0"},
        {"moov/trak[1]", nullptr},
        {"/9", nullptr},
    };
    for (const auto& c : cases) {
        FIND_RESULT r = FindInTree(Query(EFindKind::Path, c.pszPath), file.m_pRoot, &file.m_source, nullptr);
        EXPECT_EQ(Paths(r), c.pszFound ? std::vector<std::string>{c.pszFound} : std::vector<std::string>{})
            << c.pszPath;
    }
}

TEST(FindInTree, AFieldIsFoundByNameValueOrBothInEveryEntryOfATable)
{
    CParsedBytes file(Film(10000));
    const int64_t nEntries = 140 + 8 + 8 + 32 + 8 + 8 + 20;   // stsz's first entry
    struct Case {
        const char* pszName;
        const char* pszValue;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"timescale", "", {"timescale=1000", "timescale=90000"}},
        {"TimeScale", "90000", {"timescale=90000"}},
        {"", "entry_size 6000", {"entry[5000]=entry_size 6000"}},   // deep in the table the details show by parts
        {"entry", "size 10999", {"entry[9999]=entry_size 10999"}},
        {"entry[5000]", "", {"entry[5000]=entry_size 6000"}},
        {"sample_count", "10000", {"sample_count=10000"}},
        {"", "LAVF6", {}},   // ©too has no decoder: its bytes are no field
        {"language", "und", {"language=und (0x55c4)"}},
        {"nosuchfield", "", {}},
    };
    for (const Case& c : cases) {
        FIND_RESULT r = FindInTree(Query(EFindKind::Field, c.pszValue, c.pszName), file.m_pRoot, &file.m_source, nullptr);
        std::vector<std::string> fields;
        for (const FIND_HIT& h : r.arrHits) fields.push_back(h.strField + "=" + h.strValue);
        EXPECT_EQ(fields, c.fields) << c.pszName << " " << c.pszValue;
    }
    FIND_RESULT r = FindInTree(Query(EFindKind::Field, "entry_size 6000"), file.m_pRoot, &file.m_source, nullptr);
    ASSERT_EQ(r.arrHits.size(), 1u);
    EXPECT_EQ(r.arrHits[0].pBox, file.At("/1/1/0/1/0/0"));
    EXPECT_EQ(r.arrHits[0].nOffset, nEntries + 5000 * 4);
    EXPECT_EQ(r.arrHits[0].nSize, 4);
    // Every box is looked into, and the progress heard of it.
    CStopAfter progress(1000000);
    FindInTree(Query(EFindKind::Field, "x"), file.m_pRoot, &file.m_source, &progress);
    EXPECT_EQ(progress.m_nReports, 12);
    EXPECT_EQ(progress.m_nEnd, (int64_t)file.m_str.size());
}

TEST(FindInTree, BytesAreFoundWhereverThePatternBeginsEachInTheDeepestBox)
{
    // A media payload larger than the search's blocks, with the pattern across one block's end.
    std::string strMedia(9 << 20, '\0');
    const size_t nMediaAt = Film(10, "").size();
    const int64_t nAcross = (4 << 20) - 2;
    strMedia.replace((size_t)nAcross - nMediaAt, 4, "ABCD");
    strMedia.replace((9 << 20) - 4, 4, "ABCD");
    CParsedBytes file(Film(10, strMedia));
    FIND_RESULT r = FindInTree(Query(EFindKind::Bytes, "41 42 43 44"), file.m_pRoot, &file.m_source, nullptr);
    ASSERT_EQ(r.arrHits.size(), 2u);
    EXPECT_EQ(r.arrHits[0].nOffset, nAcross);
    EXPECT_EQ(r.arrHits[1].nOffset, (int64_t)file.m_str.size() - 4);
    EXPECT_EQ(r.arrHits[0].pBox, file.At("/2"));
    EXPECT_EQ(r.arrHits[0].nSize, 4);

    // In the headers and fields: each in the box whose bytes hold its first byte.
    CParsedBytes small(Film(10));
    const struct {
        const char* pszHex;
        std::vector<std::string> paths;
    } cases[] = {
        {"66 74 79 70", {"/0"}},                                // ftyp
        {"6d 6f 6f 76", {"/1"}},                                // moov's header
        {"00 00 03 e8", {"/1/0", "/1/1/0/1/0/0"}},              // timescale 1000, the first size
        {"00 00 03 e9 00 00 03 ea", {"/1/1/0/1/0/0"}},
        {"6d 6d", MmHits()},                                    // isommp42, then overlapping in the mdat
    };
    for (const auto& c : cases) {
        FIND_RESULT h = FindInTree(Query(EFindKind::Bytes, c.pszHex), small.m_pRoot, &small.m_source, nullptr);
        EXPECT_EQ(Paths(h), c.paths) << c.pszHex;
    }
}

TEST(FindInTree, ASearchStoppedKeepsWhatItFound)
{
    std::string strMedia(12 << 20, 'z');
    CParsedBytes file(Film(10, strMedia));
    // At the most hits.
    FIND_RESULT r = FindInTree(Query(EFindKind::Bytes, "7a"), file.m_pRoot, &file.m_source, nullptr, 100);
    EXPECT_EQ(r.arrHits.size(), 100u);
    EXPECT_TRUE(r.bMore);
    EXPECT_FALSE(r.bCancelled);
    // By the user, after the first block.
    CStopAfter progress(1);
    FIND_RESULT c = FindInTree(Query(EFindKind::Bytes, "6d 6f 6f 76"), file.m_pRoot, &file.m_source, &progress);
    EXPECT_TRUE(c.bCancelled);
    EXPECT_EQ(Paths(c), std::vector<std::string>{"/1"});
    EXPECT_EQ(progress.m_nReports, 2);
    EXPECT_EQ(progress.m_nLastPos, 4 << 20);
    EXPECT_EQ(progress.m_nEnd, (int64_t)file.m_str.size());
    // A field search too, between two boxes.
    CStopAfter fields(3);
    FIND_RESULT f = FindInTree(Query(EFindKind::Field, "", "size"), file.m_pRoot, &file.m_source, &fields);
    EXPECT_TRUE(f.bCancelled);
    EXPECT_EQ(Paths(f), (std::vector<std::string>{"/0", "/1", "/1/0"}));
}
