// SPDX-License-Identifier: Apache-2.0
// What the details bar shows of a box: the lines about the box, its fields
// with their bytes, the run of bytes it stands for (read only when asked
// for), pages of its tables, the field that holds a byte, and the text that
// Copy puts on the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "treebar/BoxDetails.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "tests/boxmodel/ParsedFile.h"
#include "tests/boxmodel/TreeFixture.h"

using namespace fixture;

namespace {

// ftyp (24 bytes), then moov at 24 holding mvhd at 32: timescale 1000,
// duration 5000, 108 bytes in all.
std::string MovieFile()
{
    // The ftyp payload is 4 + 4 + 8 = 16 bytes. The mvhd is 8 bytes of header, 4 of version and
    // flags, four 4-byte fields and 80 zeros, 108 in all, so moov takes 116 bytes and the file
    // 140.
    return Box("ftyp", "isom" + U32(0x200) + "isommp42") +
           Box("moov", FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(5000) + Zeros(80)));
}

// The bytes of the run the details stand for, as far as the file holds them.
std::string RunBytes(const CBoxDetails& details)
{
    std::string str((size_t)std::min<int64_t>(details.GetBytesSize(), 1 << 20), '\0');
    str.resize(details.ReadBytes(details.GetBytesOffset(), str.data(), (uint32_t)str.size()));
    return str;
}

// Finds the first row with exactly this name, or null. The pointer goes into the rows held by
// details, so look the row up again after another Load.
const DETAIL_ROW* FindRow(const CBoxDetails& details, const char* pszName)
{
    for (const DETAIL_ROW& row : details.GetRows())
        if (row.strName == pszName) return &row;
    return nullptr;
}

// A reader that records how far into the file it was asked to read.
class CCountingReader final : public CByteReader {
public:
    // The inner reader is borrowed and must outlive this one.
    explicit CCountingReader(CByteReader* pInner) : m_pInner(pInner) {}
    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        // Counts what is asked for before passing the call on, so a read that returns fewer bytes
        // is still recorded at its full requested size.
        m_nAsked += nCount;
        m_nLargest = std::max<int64_t>(m_nLargest, nCount);
        // Holds the position just after the last byte asked for: 10 bytes at 20 give 30.
        m_nFurthest = std::max<int64_t>(m_nFurthest, nPosition + nCount);
        return m_pInner->ReadAt(nPosition, pBuffer, nCount);
    }
    int64_t GetSize() const override { return m_pInner->GetSize(); }

    int64_t m_nAsked = 0, m_nLargest = 0, m_nFurthest = 0;

private:
    CByteReader* m_pInner;
};

}  // namespace

TEST(BoxDetails, LinesAboutTheBoxComeFirstThenItsFieldsWithTheirBytes)
{
    CParsedBytes file(MovieFile());
    CBoxDetails details;
    details.Load(file.At("/1/0"), &file.m_source);
    const std::vector<DETAIL_ROW>& rows = details.GetRows();
    ASSERT_GE(rows.size(), 6u);
    const std::pair<const char*, const char*> head[] = {
        {"路径", "/1/0"}, {"类型", "mvhd"}, {"偏移", "32 (0x20)"}, {"大小", "108 (0x6C)"}, {"size", "108"}, {"type", "mvhd"},
    };
    for (size_t i = 0; i < std::size(head); ++i) {
        EXPECT_EQ(rows[i].strName, head[i].first) << i;
        EXPECT_EQ(rows[i].strValue, head[i].second) << i;
    }
    // The lines about the box stand for no bytes of their own; the fields do.
    EXPECT_EQ(rows[0].nSize, 0);
    EXPECT_EQ(rows[4].nOffset, 32);
    EXPECT_EQ(rows[4].nSize, 4);
    const DETAIL_ROW* pTimescale = FindRow(details, "timescale");
    ASSERT_NE(pTimescale, nullptr);
    EXPECT_EQ(pTimescale->strValue, "1000");
    EXPECT_EQ(pTimescale->nOffset, 32 + 8 + 4 + 8);
    EXPECT_EQ(pTimescale->nSize, 4);

    EXPECT_EQ(details.GetOffset(), 32);
    EXPECT_EQ(details.GetSize(), 108);
    EXPECT_EQ(details.GetHeaderSize(), 8);
    EXPECT_EQ(details.GetBytesOffset(), 32);
    EXPECT_EQ(details.GetBytesSize(), 108);
    EXPECT_EQ(RunBytes(details), file.m_str.substr(32, 108));
}

TEST(BoxDetails, ABoxOfAnySizeCostsItsHeaderAndAnyOfItsBytesReadsWhenAsked)
{
    const uint32_t nPayload = 16 << 20;
    std::string strFile = Box("ftyp", "isom" + U32(0) + "isom") + Box("mdat", std::string(nPayload, 'Z') + "end!");
    CParsedBytes file(strFile);
    const CBox* pMdat = file.At("/1");
    ASSERT_NE(pMdat, nullptr);
    CCountingReader reader(&file.m_source);
    CBoxDetails details;
    details.Load(pMdat, &reader);
    EXPECT_LE(reader.m_nFurthest, 20 + 16);
    EXPECT_EQ(details.GetBytesSize(), 12 + (int64_t)nPayload);
    EXPECT_EQ(details.GetSize(), 12 + (int64_t)nPayload);
    // Its last bytes, as the hex pane asks for the rows it shows.
    char b[8];
    EXPECT_EQ(details.ReadBytes((int64_t)strFile.size() - 4, b, 8), 4u);
    EXPECT_EQ(std::string(b, 4), "end!");
    EXPECT_LE(reader.m_nAsked, 20 + 16 + 8);
}

TEST(BoxDetails, ABoxPastTheEndOfTheFileShowsWhatThereIsAndMarksWhatIsMissing)
{
    // An mvhd that says 108 bytes of which the file holds 26: its duration
    // (bytes 24 to 27) is cut.
    std::string strMvhd = FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(5000) + Zeros(80)).substr(0, 26);
    CMemoryByteSource source(strMvhd);
    CBoxTree tree;
    CBox& box = *tree.GetRoot();
    box.SetType("mvhd");
    box.SetSize64(108);
    CBoxDetails details;
    details.Load(&box, &source);
    EXPECT_EQ(details.GetBytesSize(), 108);
    EXPECT_EQ(RunBytes(details).size(), 26u);
    const DETAIL_ROW* pDuration = FindRow(details, "duration");
    ASSERT_NE(pDuration, nullptr);
    EXPECT_TRUE(pDuration->bMissing);
    EXPECT_EQ(pDuration->strValue, "(缺失)");
    const DETAIL_ROW* pTimescale = FindRow(details, "timescale");
    ASSERT_NE(pTimescale, nullptr);
    EXPECT_FALSE(pTimescale->bMissing);
}

TEST(BoxDetails, WhereTheDecoderStoppedAndTheTypeReadAsTheViewerShowsThem)
{
    // The mvhd above, cut at 26 bytes: the duration at 24 runs past the file.
    // The viewer says so in Chinese; the result keeps the English for the dump.
    std::string strMvhd = FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(5000) + Zeros(80)).substr(0, 26);
    CMemoryByteSource source(strMvhd);
    CBoxTree tree;
    CBox& box = *tree.GetRoot();
    box.SetType("mvhd");
    box.SetSize64(108);
    CBoxDetails details;
    details.Load(&box, &source);
    const DETAIL_ROW* pStop = FindRow(details, "(中止)");
    ASSERT_NE(pStop, nullptr);
    EXPECT_EQ(pStop->strValue, "在偏移 24 处中止：duration 超出文件末尾");
    EXPECT_EQ(pStop->nOffset, 24);
    FIELD_RESULT result = DecodeBoxFields(&source, MakeFieldBox(&box, &source));
    EXPECT_EQ(result.strStop, "stopped at offset 24: duration runs past the end of the file");

    // A (c) item of iTunes metadata: its type is ©too, not a Chinese character.
    CBox& item = *fixture::NewBox(&box, "\xa9too");
    details.Load(&item, nullptr);
    const DETAIL_ROW* pType = FindRow(details, "类型");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->strValue, "©too");
}

TEST(BoxDetails, ADamagedBoxSaysHow)
{
    CMemoryByteSource source(Box("trak"));
    CBoxTree tree;
    CBox& box = *tree.GetRoot();
    box.SetType("trak");
    box.SetSize64(8);
    box.SetDamage(EBoxDamage::PastParent);
    CBoxDetails details;
    details.Load(&box, &source);
    const DETAIL_ROW* pState = FindRow(details, "状态");
    ASSERT_NE(pState, nullptr);
    EXPECT_EQ(pState->strValue, "损坏：超出了父节点的范围");
    box.SetDamage(EBoxDamage::None);
    details.Load(&box, &source);
    EXPECT_EQ(FindRow(details, "状态"), nullptr);
}

TEST(BoxDetails, WithoutAReaderOnlyTheLinesAboutTheBoxAndNullClears)
{
    CParsedBytes file(MovieFile());
    CBoxDetails details;
    details.Load(file.At("/1"), nullptr);
    ASSERT_EQ(details.GetRows().size(), 4u);
    EXPECT_EQ(details.GetRows()[0].strValue, "/1");
    EXPECT_TRUE(RunBytes(details).empty());
    EXPECT_EQ(details.GetFileSize(), 0);
    details.Load(nullptr, &file.m_source);
    EXPECT_TRUE(details.IsEmpty());
    EXPECT_TRUE(RunBytes(details).empty());
    EXPECT_TRUE(details.FormatText().IsEmpty());
}

TEST(BoxDetails, TheTextHasALinePerRowNameAndValueApartByATab)
{
    CParsedBytes file(MovieFile());
    CBoxDetails details;
    details.Load(file.At("/0"), &file.m_source);
    std::string strText = details.FormatText().str();
    // nAt moves through the text by the length of each expected line, so every row must appear at
    // its exact place and in row order.
    size_t nAt = 0;
    for (const DETAIL_ROW& row : details.GetRows()) {
        std::string strLine = row.strName.str() + "\t" + row.strValue.str() + "\n";
        EXPECT_EQ(strText.compare(nAt, strLine.size(), strLine), 0) << strLine;
        nAt += strLine.size();
    }
    // The lines must use up the whole text, so nothing may follow the last row.
    EXPECT_EQ(nAt, strText.size());
    EXPECT_NE(strText.find("major_brand\tisom\n"), std::string::npos) << strText;
}

TEST(BoxDetails, AnItemShowsWhereItsBytesLieAndWhatTheyAre)
{
    // Item 1's bytes lie in mdat, item 2's in idat (construction method 1);
    // item 3 has no location.
    std::string strIdat = Box("idat", "xyXYZ");
    auto Infe = [](uint16_t nId) { return FullBox("infe", 2, 0, U16(nId) + U16(0) + "hvc1" + std::string(1, '\0')); };
    std::string strIinf = FullBox("iinf", 0, 0, U16(3) + Infe(1) + Infe(2) + Infe(3));
    auto Meta = [&](uint32_t nMdatPayload) {
        std::string strIloc = FullBox("iloc", 1, 0, U16(0x4400) + U16(2) + U16(1) + U16(0) + U16(0) + U16(1) +
                                                        U32(nMdatPayload) + U32(4) + U16(2) + U16(1) + U16(0) + U16(1) +
                                                        U32(2) + U32(3));
        return FullBox("meta", 0, 0, FullBox("hdlr", 0, 0, U32(0) + "pict" + Zeros(13)) + strIdat + strIloc + strIinf);
    };
    const std::string strFtyp = Box("ftyp", "heic" + U32(0) + "mif1heic");
    const uint32_t nMdatPayload = (uint32_t)(strFtyp.size() + Meta(0).size() + 8);
    std::string strFile = strFtyp + Meta(nMdatPayload) + Box("mdat", "ABCD");
    CMemoryByteSource source(strFile);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    ASSERT_TRUE(scan.Succeeded());
    const CBox* pIinf = scan.pTree->GetRoot()->FindByPath("/1/3");
    ASSERT_NE(pIinf, nullptr);
    ASSERT_EQ(std::string(pIinf->GetTypeBytes(), 4), "iinf");
    const int64_t nIdatPayload = scan.pTree->GetRoot()->FindByPath("/1/1")->GetOffset64() + 8;

    CBoxDetails one;
    one.Load(pIinf->GetFirstChild(), &source);
    const DETAIL_ROW* pExtent = FindRow(one, "项目字节[0]");
    ASSERT_NE(pExtent, nullptr);
    EXPECT_EQ(pExtent->nOffset, nMdatPayload);
    EXPECT_EQ(pExtent->nSize, 4);
    EXPECT_TRUE(one.ShowsItemBytes());
    EXPECT_EQ(one.GetBytesOffset(), nMdatPayload);
    EXPECT_EQ(RunBytes(one), "ABCD");
    EXPECT_EQ(one.GetOffset(), pIinf->GetFirstChild()->GetOffset64());   // the lines about the box are its own

    CBoxDetails two;
    two.Load(pIinf->GetFirstChild()->GetNextSibling(), &source);
    ASSERT_NE(FindRow(two, "项目字节[0]"), nullptr);
    EXPECT_EQ(FindRow(two, "项目字节[0]")->nOffset, nIdatPayload + 2);
    EXPECT_EQ(RunBytes(two), "XYZ");

    CBoxDetails three;
    const CBox* pThird = pIinf->GetFirstChild()->GetNextSibling()->GetNextSibling();
    three.Load(pThird, &source);
    EXPECT_EQ(FindRow(three, "项目字节[0]"), nullptr);
    EXPECT_FALSE(three.ShowsItemBytes());
    EXPECT_EQ((int64_t)RunBytes(three).size(), pThird->GetSize64());
}

namespace {
// The row whose name is strName, or -1.
int RowNamed(const CBoxDetails& details, const std::string& strName)
{
    for (size_t i = 0; i < details.GetRows().size(); ++i)
        if (details.GetRows()[i].strName == strName) return (int)i;
    return -1;
}
// The rows that stand for entries not shown.
std::vector<int> GapRows(const CBoxDetails& details)
{
    std::vector<int> v;
    for (size_t i = 0; i < details.GetRows().size(); ++i)
        if (details.GetRows()[i].nGap >= 0) v.push_back((int)i);
    return v;
}
// ftyp, then an stsz of nEntries sizes at 16: its entries begin at 36.
std::string SizeTable(uint32_t nEntries)
{
    std::string s = U32(0) + U32(nEntries);
    for (uint32_t i = 0; i < nEntries; ++i) s += U32(i);
    return Box("ftyp", "isom" + U32(0)) + FullBox("stsz", 0, 0, s);
}
}  // namespace

TEST(BoxDetails, ATableIsShownPageByPageOnDemand)
{
    CParsedBytes file(SizeTable(1000000));
    CBoxDetails details;
    details.Load(file.At("/1"), &file.m_source);
    // Its first and last entries, and a row for those between.
    std::vector<int> gaps = GapRows(details);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(details.GetRows()[(size_t)gaps[0]].strValue, "[3] 至 [999998] 未显示（共 1000000 个）：双击或按回车显示 500 个");
    EXPECT_EQ(details.GetRows()[(size_t)gaps[0] + 1].strName, "entry[999999]");

    // The next page, from the first entry not shown; the row of that entry.
    int nRow = details.ShowPageOf(gaps[0]);
    EXPECT_EQ(details.GetRows()[(size_t)nRow].strName, "entry[3]");
    EXPECT_GE(RowNamed(details, "entry[502]"), 0);
    EXPECT_LT(RowNamed(details, "entry[503]"), 0);
    EXPECT_LT(details.GetRows().size(), 520u);
    gaps = GapRows(details);
    ASSERT_EQ(gaps.size(), 1u);
    nRow = details.ShowPageOf(gaps[0]);
    EXPECT_EQ(details.GetRows()[(size_t)nRow].strName, "entry[503]");
    EXPECT_EQ(details.GetRows()[(size_t)nRow].strValue, "entry_size 503");
    EXPECT_EQ(details.GetRows()[(size_t)nRow].nOffset, 36 + 503 * 4);
    // Back: the page that ends where the one shown begins, from its last entry.
    gaps = GapRows(details);
    ASSERT_EQ(gaps.size(), 2u);
    nRow = details.ShowPageOf(gaps[0]);
    EXPECT_EQ(details.GetRows()[(size_t)nRow].strName, "entry[502]");
    EXPECT_GE(RowNamed(details, "entry[3]"), 0);
    // Any other row shows no page.
    EXPECT_EQ(details.ShowPageOf(0), -1);
    EXPECT_EQ(details.ShowPageOf(100000), -1);
}

TEST(BoxDetails, TheFieldThatHoldsAByteIsRevealedInItsTablesPage)
{
    CParsedBytes file(SizeTable(1000000));
    CBoxDetails details;
    details.Load(file.At("/1"), &file.m_source);
    const struct {
        int64_t nOffset;
        const char* pszRow;
    } cases[] = {
        {36 + 777777 * 4 + 2, "entry[777777]"},
        {36 + 4, "entry[1]"},
        {36 + 999999 * 4, "entry[999999]"},
        {17, "size"},
        {28, "sample_size"},
        {36 + 500000 * 4 + 3, "entry[500000]"},
    };
    for (const auto& c : cases) {
        int nRow = details.RevealOffset(c.nOffset);
        ASSERT_GE(nRow, 0) << c.nOffset;
        EXPECT_EQ(details.GetRows()[(size_t)nRow].strName, c.pszRow) << c.nOffset;
        EXPECT_LT(details.GetRows().size(), 520u);
    }
    EXPECT_EQ(details.RevealOffset(4), -1);   // the ftyp's: no field of this box

    // Entries of many sizes: found by halving what is left.
    std::string strEntries;
    const uint32_t nCount = 5000;
    std::vector<int64_t> vecAt;
    for (uint32_t i = 0; i < nCount; ++i) {
        uint32_t nLength = (i * 7919) % 41;
        vecAt.push_back(16 + 8 + 8 + 4 + 4 + 4 + 4 + (int64_t)strEntries.size());
        strEntries += U32(nLength) + std::string(nLength, 'g');
    }
    CParsedBytes groups(Box("ftyp", "isom" + U32(0)) +
                        Box("stbl", FullBox("sgpd", 1, 0, "abcd" + U32(0) + U32(nCount) + strEntries)));
    CBoxDetails varied;
    varied.Load(groups.At("/1/0"), &groups.m_source);
    for (uint32_t i : {4321u, 17u, 2600u, 4999u}) {
        int nRow = varied.RevealOffset(vecAt[i] + 2);
        ASSERT_GE(nRow, 0) << i;
        EXPECT_EQ(varied.GetRows()[(size_t)nRow].strName, "entry[" + std::to_string(i) + "]");
    }
}

TEST(BoxDetails, TheRootStandsForTheWholeFile)
{
    CParsedBytes file(MovieFile());
    CCountingReader reader(&file.m_source);
    CBoxDetails details;
    details.LoadFile(file.m_pRoot, &reader);
    ASSERT_EQ(details.GetRows().size(), 4u);
    EXPECT_EQ(details.GetRows()[0].strValue, "（整个文件）");
    EXPECT_EQ(details.GetRows()[1].strValue, "root");
    EXPECT_EQ(details.GetSize(), (int64_t)file.m_str.size());
    EXPECT_EQ(details.GetHeaderSize(), 0);
    EXPECT_EQ(details.GetBytesOffset(), 0);
    EXPECT_EQ(RunBytes(details), file.m_str);
    EXPECT_EQ(reader.m_nAsked, (int64_t)file.m_str.size());   // no field read of a box at 0
}
