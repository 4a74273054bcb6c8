// SPDX-License-Identifier: Apache-2.0
// What the details bar shows of a box: the lines about the box, its fields
// with their bytes, its first bytes (never more than 64 KB of them), and the
// text that Copy puts on the clipboard.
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
    return Box("ftyp", "isom" + U32(0x200) + "isommp42") +
           Box("moov", FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(5000) + Zeros(80)));
}

const DETAIL_ROW* FindRow(const CBoxDetails& details, const char* pszName)
{
    for (const DETAIL_ROW& row : details.GetRows())
        if (row.strName == pszName) return &row;
    return nullptr;
}

// A reader that records how far into the file it was asked to read.
class CCountingReader final : public CByteReader {
public:
    explicit CCountingReader(CByteReader* pInner) : m_pInner(pInner) {}
    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        m_nAsked += nCount;
        m_nLargest = std::max<int64_t>(m_nLargest, nCount);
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
    const std::vector<unsigned char>& bytes = details.GetBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), file.m_str.substr(32, 108));
}

TEST(BoxDetails, ABoxLargerThan64KBShowsItsFirst64KBAndNoByteBeyond)
{
    const uint32_t nPayload = 16 * CBoxDetails::kMaxShownBytes;
    std::string strFile = Box("ftyp", "isom" + U32(0) + "isom") + Box("mdat", std::string(nPayload, 'Z'));
    CParsedBytes file(strFile);
    const CBox* pMdat = file.At("/1");
    ASSERT_NE(pMdat, nullptr);
    CCountingReader reader(&file.m_source);
    CBoxDetails details;
    details.Load(pMdat, &reader);
    ASSERT_EQ(details.GetBytes().size(), CBoxDetails::kMaxShownBytes);
    EXPECT_EQ(std::string(details.GetBytes().begin(), details.GetBytes().end()),
              strFile.substr(20, CBoxDetails::kMaxShownBytes));
    EXPECT_LE(reader.m_nLargest, (int64_t)CBoxDetails::kMaxShownBytes);
    EXPECT_LE(reader.m_nFurthest, 20 + (int64_t)CBoxDetails::kMaxShownBytes);
    EXPECT_EQ(details.GetSize(), 8 + (int64_t)nPayload);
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
    EXPECT_EQ(details.GetBytes().size(), 26u);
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
    EXPECT_TRUE(details.GetBytes().empty());
    details.Load(nullptr, &file.m_source);
    EXPECT_TRUE(details.IsEmpty());
    EXPECT_TRUE(details.GetBytes().empty());
    EXPECT_TRUE(details.FormatText().IsEmpty());
}

TEST(BoxDetails, TheTextHasALinePerRowNameAndValueApartByATab)
{
    CParsedBytes file(MovieFile());
    CBoxDetails details;
    details.Load(file.At("/0"), &file.m_source);
    std::string strText = details.FormatText().str();
    size_t nAt = 0;
    for (const DETAIL_ROW& row : details.GetRows()) {
        std::string strLine = row.strName.str() + "\t" + row.strValue.str() + "\n";
        EXPECT_EQ(strText.compare(nAt, strLine.size(), strLine), 0) << strLine;
        nAt += strLine.size();
    }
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
    EXPECT_EQ(std::string(one.GetBytes().begin(), one.GetBytes().end()), "ABCD");
    EXPECT_EQ(one.GetOffset(), pIinf->GetFirstChild()->GetOffset64());   // the lines about the box are its own

    CBoxDetails two;
    two.Load(pIinf->GetFirstChild()->GetNextSibling(), &source);
    ASSERT_NE(FindRow(two, "项目字节[0]"), nullptr);
    EXPECT_EQ(FindRow(two, "项目字节[0]")->nOffset, nIdatPayload + 2);
    EXPECT_EQ(std::string(two.GetBytes().begin(), two.GetBytes().end()), "XYZ");

    CBoxDetails three;
    const CBox* pThird = pIinf->GetFirstChild()->GetNextSibling()->GetNextSibling();
    three.Load(pThird, &source);
    EXPECT_EQ(FindRow(three, "项目字节[0]"), nullptr);
    EXPECT_FALSE(three.ShowsItemBytes());
    EXPECT_EQ((int64_t)three.GetBytes().size(), pThird->GetSize64());
}
