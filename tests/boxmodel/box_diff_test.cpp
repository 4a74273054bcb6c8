// SPDX-License-Identifier: Apache-2.0
// Two trees compared: the pairs of films made for it (the same film, a field
// patched, a box renamed, faststart against not, another encoder setting),
// crafted trees for the matching by type path, and type paths read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/BoxPathQuery.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/diff/BoxDiff.h"
#include "boxmodel/diff/BoxDiffIndex.h"
#include "tests/boxmodel/BoxBuilder.h"

using namespace fixture;

namespace {

// A file scanned, its bytes kept for the field values.
struct CSide {
    CSide(const std::string& strName, EScanRules eRules)
    {
        EXPECT_TRUE(m_file.Open(std::string(TESSERY_SAMPLES_DIR) + "/" + strName, nullptr, INT64_MAX)) << strName;
        m_scan = ScanFile(m_file, eRules);
        EXPECT_TRUE(m_scan.Succeeded()) << strName;
    }
    BOX_DIFF_SIDE Side() { return BOX_DIFF_SIDE{m_scan.pTree->GetRoot(), &m_file}; }
    CFileByteSource m_file;
    SCAN_RESULT m_scan;
};

struct CBytesSide {
    explicit CBytesSide(const std::string& strBytes, EScanRules eRules = EScanRules::Standard)
        : m_source(strBytes), m_scan(ScanFile(m_source, eRules))
    {
    }
    BOX_DIFF_SIDE Side() { return BOX_DIFF_SIDE{m_scan.pTree->GetRoot(), &m_source}; }
    CMemoryByteSource m_source;
    SCAN_RESULT m_scan;
};

// Each difference as "change path what".
class CLines final : public CBoxDiffSink {
public:
    void OnDifference(const BOX_DIFFERENCE& d) override
    {
        const char* psz = d.eChange == EBoxChange::Added ? "added" : d.eChange == EBoxChange::Removed ? "removed" : "changed";
        m_lines.push_back(std::string(psz) + " " + *d.pstrPath +
                          (d.eChange == EBoxChange::Changed ? " " + DescribeValueChanges(d.arrValues) : std::string()));
        m_diffs.push_back(d);
    }
    std::vector<std::string> m_lines;
    std::vector<BOX_DIFFERENCE> m_diffs;
};

std::vector<std::string> Diff(BOX_DIFF_SIDE a, BOX_DIFF_SIDE b)
{
    CLines lines;
    int64_t n = DiffBoxTrees(a, b, lines);
    EXPECT_EQ(n, (int64_t)lines.m_lines.size());
    return lines.m_lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& strStart)
{
    for (const std::string& s : lines)
        if (s.compare(0, strStart.size(), strStart) == 0) return true;
    return false;
}

}  // namespace

TEST(BoxDiff, TheSameFilmHasNoDifference)
{
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        CSide a("diff/film.mp4", eRules), b("diff/film.mp4", eRules);
        EXPECT_EQ(Diff(a.Side(), b.Side()), std::vector<std::string>());
    }
}

TEST(BoxDiff, APatchedFieldNamesItsBoxAndTheField)
{
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        CSide a("diff/film.mp4", eRules), b("diff/film_timescale.mp4", eRules);
        std::vector<std::string> lines = Diff(a.Side(), b.Side());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Has(lines, "changed moov/mvhd ")) << lines[0];
        EXPECT_NE(lines[0].find("timescale 1000 -> 600"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("size"), std::string::npos) << lines[0];
    }
}

TEST(BoxDiff, ARenamedBoxIsRemovedAndItsNewNameAdded)
{
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        CSide a("diff/film.mp4", eRules), b("diff/film_renamed.mp4", eRules);
        EXPECT_EQ(Diff(a.Side(), b.Side()), (std::vector<std::string>{"removed free", "added skip"}));
        // And the other way round.
        EXPECT_EQ(Diff(b.Side(), a.Side()), (std::vector<std::string>{"removed skip", "added free"}));
    }
}

TEST(BoxDiff, FaststartMovesBoxesWithoutChangingThem)
{
    CSide a("diff/film.mp4", EScanRules::Standard), b("diff/film_faststart.mp4", EScanRules::Standard);
    std::vector<std::string> lines = Diff(a.Side(), b.Side());
    // The chunk offsets moved with mdat, and the remux left the compressor's
    // name out: moov and mdat moving are no difference themselves.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Has(lines, "changed moov/trak/mdia/minf/stbl/stsd/avc1 compressorname Lavc libx264 -> "));
    EXPECT_TRUE(Has(lines, "changed moov/trak/mdia/minf/stbl/stco entry[0] chunk_offset 48 -> chunk_offset 1913"));
    EXPECT_TRUE(Has(lines, "changed moov/trak[1]/mdia/minf/stbl/stco "));
}

TEST(BoxDiff, AnotherEncoderSettingChangesTheMediaAndItsTables)
{
    CSide a("diff/film.mp4", EScanRules::Standard), b("diff/film_crf20.mp4", EScanRules::Standard);
    std::vector<std::string> lines = Diff(a.Side(), b.Side());
    EXPECT_TRUE(Has(lines, "changed mdat size "));
    EXPECT_TRUE(Has(lines, "changed moov/trak/mdia/minf/stbl/stsz "));
    // The audio is the same: its sizes did not change.
    EXPECT_FALSE(Has(lines, "changed moov/trak[1]/mdia/minf/stbl/stsz "));
    EXPECT_FALSE(Has(lines, "added"));
    EXPECT_FALSE(Has(lines, "removed"));
}

TEST(BoxDiff, BoxesMatchByTypeAndIndexAmongTheirType)
{
    std::string trak1 = Box("trak", FullBox("tkhd", 0, 1, Zeros(80)));
    std::string trak2 = Box("trak", FullBox("tkhd", 0, 2, Zeros(80)));
    std::string udta = Box("udta");
    struct Case {
        std::string strA, strB;
        std::vector<std::string> expected;
    } cases[] = {
        // Another box among them: only it is added.
        {Box("moov", trak1 + trak2), Box("moov", trak1 + udta + trak2), {"added moov/udta"}},
        // The same boxes in another order are the same boxes.
        {Box("moov", trak1 + udta), Box("moov", udta + trak1), {}},
        // The second trak goes: it is the one removed.
        {Box("moov", trak1 + trak2), Box("moov", trak1), {"removed moov/trak[1]"}},
        // The first trak goes: the second takes its place and differs from it.
        {Box("moov", trak1 + trak2), Box("moov", trak2),
         {"changed moov/trak/tkhd flags 0x000001 (track_enabled) -> 0x000002", "removed moov/trak[1]"}},
    };
    for (const Case& c : cases) {
        CBytesSide a(c.strA), b(c.strB);
        std::vector<std::string> lines = Diff(a.Side(), b.Side());
        ASSERT_EQ(lines.size(), c.expected.size()) << (lines.empty() ? std::string() : lines[0]);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, c.expected[i].size()), c.expected[i]) << lines[i];
    }
}

TEST(BoxDiff, AnEntryTheDetailsDoNotShowIsNamedByItsBytes)
{
    // stsz with ten entries: the details show entries 0-2 and 9; entry 5 differs.
    auto stsz = [](uint32_t nFifth) {
        std::string s = U32(0) + U32(10);
        for (uint32_t i = 0; i < 10; ++i) s += U32(i == 5 ? nFifth : 100 + i);
        return Box("stbl", FullBox("stsz", 0, 0, s));
    };
    CBytesSide a(stsz(105)), b(stsz(999));
    std::vector<std::string> lines = Diff(a.Side(), b.Side());
    ASSERT_EQ(lines.size(), 1u);
    // The entry's bytes: header 8, version and flags 4, sample_size and count 8, five entries.
    EXPECT_EQ(lines[0], "changed stbl/stsz bytes differ from +" + std::to_string(8 + 4 + 8 + 5 * 4 + 2));
    // Without the bytes only sizes count.
    CLines sizes;
    EXPECT_EQ(DiffBoxTrees(BOX_DIFF_SIDE{a.Side().pRoot, nullptr}, BOX_DIFF_SIDE{b.Side().pRoot, nullptr}, sizes), 0);
}

TEST(BoxDiff, AddedAndRemovedCountWhatIsBelowThem)
{
    CBytesSide a(Box("moov", Box("trak", Box("mdia", Box("minf"))))), b(Box("moov"));
    CLines lines;
    DiffBoxTrees(a.Side(), b.Side(), lines);
    ASSERT_EQ(lines.m_diffs.size(), 1u);
    EXPECT_EQ(lines.m_diffs[0].eChange, EBoxChange::Removed);
    EXPECT_EQ(lines.m_diffs[0].nInside, 2);
    EXPECT_EQ(lines.m_diffs[0].pB, nullptr);
}

TEST(BoxDiff, DeepAndWideTreesCompare)
{
    // 100,000 deep against 99,999 deep; 100,000 siblings of other types each.
    auto deep = [](int nDepth) {
        std::string s;
        for (int i = 0; i < nDepth; ++i) s += Header((uint32_t)((nDepth - i) * 8), "nest");
        return s + Zeros(8);
    };
    {
        CBytesSide a(deep(100000), EScanRules::Own), b(deep(99999), EScanRules::Own);
        CLines lines;
        DiffBoxTrees(a.Side(), b.Side(), lines);
        ASSERT_FALSE(lines.m_diffs.empty());
    }
    std::string wideA, wideB;
    for (int i = 0; i < 100000; ++i) {
        std::string t = {(char)('a' + i % 26), (char)('a' + i / 26 % 26), (char)('a' + i / 676 % 26), 'x'};
        wideA += Box(t);
        wideB += Box(i % 2 ? t : "free");
    }
    CBytesSide a(wideA), b(wideB);
    CLines lines;
    DiffBoxTrees(a.Side(), b.Side(), lines);
    EXPECT_EQ(lines.m_diffs.size(), 100000u);   // half removed, half of them free added
}

TEST(BoxDiff, FindsTheMatchOfEveryBox)
{
    CSide a("diff/film.mp4", EScanRules::Standard), b("diff/film_faststart.mp4", EScanRules::Standard);
    const CBox* pRootB = b.Side().pRoot;
    int nMatched = 0;
    ForEachBox(a.Side().pRoot, [&](const CBox* p, int) {
        const CBox* q = FindMatchingBox(p, pRootB);
        ASSERT_NE(q, nullptr) << FormatTypePath(p);
        EXPECT_EQ(FormatTypePath(p), FormatTypePath(q));
        EXPECT_STREQ(p->GetType(), q->GetType());
        ++nMatched;
    });
    EXPECT_GT(nMatched, 50);
    // A box of no match has none.
    CBytesSide other(Box("moov", Box("trak")));
    EXPECT_EQ(FindMatchingBox(a.Side().pRoot->GetFirstChild()->GetNextSibling(), other.Side().pRoot), nullptr);
}

// Type paths as they are written and read back, odd types too.
TEST(BoxDiff, TypePathsReadBackToTheirBox)
{
    std::string strBytes = Box("moov", Box("trak") + Box("trak", Box("a/b]") + Box("[x\\y")) + Box("1234") +
                                           Box(std::string("\xa9nam", 4)) + Box("12 4")) +
                           Box("free");   // under the own rules a box as long as the file is not listed
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        CBytesSide side(strBytes, eRules);
        int nBoxes = 0;
        ForEachBox(side.Side().pRoot, [&](const CBox* p, int) {
            std::string strPath = FormatTypePath(p);
            CBoxPathQuery query;
            std::string strError;
            ASSERT_TRUE(query.Parse(strPath, &strError)) << strPath << ": " << strError;
            EXPECT_EQ(query.Find(side.Side().pRoot), p) << strPath;
            ++nBoxes;
        });
        EXPECT_EQ(nBoxes, 10);
    }
    CBytesSide side(strBytes);
    const CBox* pMoov = side.Side().pRoot->GetFirstChild();
    const CBox* pTrak1 = pMoov->GetFirstChild()->GetNextSibling();
    EXPECT_EQ(FormatTypePath(pTrak1), "moov/trak[1]");
    EXPECT_EQ(FormatTypePath(pTrak1->GetFirstChild()), "moov/trak[1]/a\\x2fb\\x5d");
    EXPECT_EQ(FormatTypePath(pTrak1->GetFirstChild()->GetNextSibling()), "moov/trak[1]/\\x5bx\\\\y");
    EXPECT_EQ(FormatTypePath(pTrak1->GetNextSibling()), "moov/\\x31234");
    EXPECT_EQ(FormatTypePath(pTrak1->GetNextSibling()->GetNextSibling()), "moov/\\xa9nam");
}

TEST(BoxDiff, TheIndexMarksEachBoxOfBothTrees)
{
    // A: moov (mvhd, trak (tkhd), udta (meta)); B: moov (another mvhd, trak (tkhd), mvex (trex)).
    std::string trak = Box("trak", FullBox("tkhd", 0, 1, Zeros(80)));
    CBytesSide a(Box("moov", FullBox("mvhd", 0, 0, Zeros(96)) + trak + Box("udta", Box("meta")))),
        b(Box("moov", FullBox("mvhd", 1, 0, Zeros(108)) + trak + Box("mvex", FullBox("trex", 0, 0, Zeros(20)))));
    CBoxDiffIndex index;
    DiffBoxTrees(a.Side(), b.Side(), index);
    EXPECT_EQ(index.GetCount(), 3);
    using M = CBoxDiffIndex::EMark;
    auto at = [](CBytesSide& s, const char* psz) {
        CBoxPathQuery q;
        EXPECT_TRUE(q.Parse(psz, nullptr));
        return q.Find(s.Side().pRoot);
    };
    EXPECT_EQ(index.MarkOf(at(a, "moov")), M::Holds);
    EXPECT_EQ(index.MarkOf(at(b, "moov")), M::Holds);
    EXPECT_EQ(index.MarkOf(at(a, "moov/mvhd")), M::Changed);
    EXPECT_EQ(index.MarkOf(at(b, "moov/mvhd")), M::Changed);
    EXPECT_EQ(index.MarkOf(at(a, "moov/trak")), M::None);
    EXPECT_EQ(index.MarkOf(at(a, "moov/trak/tkhd")), M::None);
    EXPECT_EQ(index.MarkOf(at(a, "moov/udta")), M::Removed);
    EXPECT_EQ(index.MarkOf(at(a, "moov/udta/meta")), M::Removed);
    EXPECT_EQ(index.MarkOf(at(b, "moov/mvex")), M::Added);
    EXPECT_EQ(index.MarkOf(at(b, "moov/mvex/trex")), M::Added);
    EXPECT_EQ(index.MarkOf(a.Side().pRoot), M::Holds);
    const BOX_DIFFERENCE* d = index.Find(at(b, "moov/mvhd"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(*d->pstrPath, "moov/mvhd");
    EXPECT_EQ(d->pA, at(a, "moov/mvhd"));
    EXPECT_EQ(DescribeValueChanges(d->arrValues).rfind("size 108 -> 120; version 0 -> 1", 0), 0u)
        << DescribeValueChanges(d->arrValues);
}

TEST(BoxDiff, BytesNoFieldReadsAreNoDifference)
{
    // Free space of other bytes, and a uuid box's data past its usertype.
    std::string strUser(16, 'u');
    auto film = [&](char c) {
        return Box("free", std::string(64, c)) + Box("uuid", strUser + std::string(32, c)) +
               Box("moov", Box("trak", FullBox("tkhd", 0, 1, Zeros(80))));
    };
    CBytesSide a(film('a')), b(film('b'));
    EXPECT_EQ(Diff(a.Side(), b.Side()), std::vector<std::string>());
    // The usertype itself is a value.
    std::string strOther = film('a');
    strOther[72 + 8] = 'x';
    CBytesSide c(strOther);
    std::vector<std::string> lines = Diff(a.Side(), c.Side());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("changed uuid ", 0), 0u) << lines[0];
}
