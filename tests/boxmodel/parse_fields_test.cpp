// SPDX-License-Identifier: Apache-2.0
// Payload parsers that keep fields in the box or the visual record.
#include <gtest/gtest.h>

#include <string>

#include "boxmodel/AudioSampleEntry.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "boxmodel/FullBox.h"
#include "tests/boxmodel/ParsedFile.h"
#include "boxmodel/SampleInfo.h"

using namespace fixture;

namespace {

// A visual sample entry: data reference index at +14, width and height at
// +32 and +34, 78 payload bytes in all, then the children.
std::string VisualEntry(const char* pszType, uint16_t nIndex, uint16_t nWidth, uint16_t nHeight,
                        const std::string& strChildren = std::string())
{
    // The 8-byte header and 6 zeros put the index at 14, and 16 more zeros put the width at 32.
    // The payload adds up to 6 + 2 + 16 + 2 + 2 + 50 = 78 bytes, so children start at 86.
    return Box(pszType, Zeros(6) + U16(nIndex) + Zeros(16) + U16(nWidth) + U16(nHeight) + Zeros(50) + strChildren);
}
// An audio sample entry: data reference index at +14, the 16.16 sample rate
// at +32, 28 payload bytes in all, then the children.
std::string AudioEntry(const char* pszType, uint16_t nIndex, uint32_t nRate16_16,
                       const std::string& strChildren = std::string())
{
    // The rate ends the fixed part, 6 + 2 + 16 + 4 = 28 bytes, so children start at 8 + 28 = 36.
    return Box(pszType, Zeros(6) + U16(nIndex) + Zeros(16) + U32(nRate16_16) + strChildren);
}

}  // namespace

// The result says how many payload bytes lie before the place where children are looked for: 4 for
// version and flags, 8 when stsd's entry count follows them, 0 for mvhd and hdlr.
TEST(ParseFields, VersionFlagsAndResult)
{
    // The last row claims 12 bytes, but the file ends after 10. The one flag byte present, 0x12,
    // stays the top byte of the three and the missing ones count as zero, which gives 0x120000
    // with the result still 4.
    struct Case {
        const char* pszName;
        std::string strBytes;
        int nVersion;
        uint32_t nFlags;
        int32_t nResult;
    } cases[] = {
        {"tkhd 1, 00 00 0F", FullBox("tkhd", 1, 0x00000f, Zeros(80)), 1, 15, 4},
        {"flags 80 00 FF are unsigned", FullBox("tkhd", 0, 0x8000ff), 0, 8388863, 4},
        {"version FF is unsigned", FullBox("url ", 0xff, 0x000001), 255, 1, 4},
        {"mvhd keeps 0/0", FullBox("mvhd", 1, 0xabcdef, Zeros(100)), 0, 0, 0},
        {"hdlr keeps its fields, result 0", FullBox("hdlr", 2, 0x000102, Zeros(20)), 2, 258, 0},
        {"stsd skips the entry count", FullBox("stsd", 3, 0x040506, U32(1)), 3, 0x040506, 8},
        {"flags cut off by the end of the file", Header(12, "tkhd") + U8(7) + U8(0x12), 7, 0x120000, 4},
    };
    for (const Case& c : cases) {
        CParsedBox parsed(c.strBytes);
        const CFullBox* p = parsed.As<CFullBox>();
        ASSERT_NE(p, nullptr) << c.pszName;
        EXPECT_EQ(p->GetVersion(), c.nVersion) << c.pszName;
        EXPECT_EQ(p->GetFlags(), c.nFlags) << c.pszName;
        EXPECT_EQ(parsed.m_nResult, c.nResult) << c.pszName;
    }
}

// Seven payload bytes are there to be stepped over, yet the result must stay 0 and no visual
// record may be made.
TEST(ParseFields, PlainBoxAndH263SpecificBoxReadNothing)
{
    for (const char* pszType : {"d263", "free"}) {
        CParsedBox parsed(Box(pszType, Zeros(7)));
        EXPECT_EQ(parsed.m_nResult, 0) << pszType;
        EXPECT_EQ(parsed.m_info.FindVisualInfo(), nullptr) << pszType;
    }
}

TEST(ParseFields, VisualSampleEntryFillsTheVisualRecord)
{
    // The second row's values have the top bit set: 40000 held in a signed 16-bit field would come
    // back as -25536.
    struct Case {
        uint16_t nIndex, nWidth, nHeight;
    } cases[] = {{1, 176, 144}, {65535, 40000, 0x8001}};
    for (const Case& c : cases) {
        CParsedBox parsed(VisualEntry("s263", c.nIndex, c.nWidth, c.nHeight));
        EXPECT_EQ(parsed.m_nResult, 78);
        const CVisualInfo* pVisual = parsed.m_info.FindVisualInfo();
        ASSERT_NE(pVisual, nullptr);
        EXPECT_EQ(pVisual->GetDataReferenceIndex(), c.nIndex);
        EXPECT_EQ(pVisual->GetWidth(), c.nWidth);
        EXPECT_EQ(pVisual->GetHeight(), c.nHeight);
    }
}

TEST(ParseFields, AudioSampleEntryKeepsIndexAndRate)
{
    // Just the whole part of the 16.16 rate is kept: 0x3e80ffff gives 0x3e80, or 16000, with no
    // rounding up. 0xac44 is 44100, which needs all 16 bits unsigned.
    struct Case {
        const char* pszType;
        uint16_t nIndex;
        uint32_t nRate16_16;
        uint16_t nRate;
    } cases[] = {{"samr", 1, 0x1f400000, 8000}, {"sawb", 2, 0x3e80ffff, 16000}, {"samr", 0xfffe, 0xac440000, 44100}};
    for (const Case& c : cases) {
        CParsedBox parsed(AudioEntry(c.pszType, c.nIndex, c.nRate16_16));
        const CAudioSampleEntry* p = parsed.As<CAudioSampleEntry>();
        ASSERT_NE(p, nullptr) << c.pszType;
        EXPECT_EQ(p->GetDataReferenceIndex(), c.nIndex) << c.pszType;
        EXPECT_EQ(p->GetSampleRate(), c.nRate) << c.pszType;
        EXPECT_EQ(parsed.m_nResult, 28) << c.pszType;
    }
}

TEST(ParseFields, ChildrenAreFoundWhereTheResultsPutThem)
{
    // stsd's entries at +16; d263 at +86 of s263; damr at +36 of samr.
    std::string strVideo = FullBox("stsd", 0, 0, U32(1) + VisualEntry("s263", 1, 176, 144, Box("d263", Zeros(7))));
    std::string strAudio = FullBox("stsd", 0, 0, U32(1) + AudioEntry("samr", 1, 0x1f400000, Box("damr", Zeros(9))));
    CParsedBytes scan(Box("stbl", strVideo) + Box("stbl", strAudio) + Box("free"));
    // Were a parser's result off, the scan would look for the child's header at the wrong byte and
    // this nesting would not come out.
    EXPECT_EQ(Shape(scan.m_pRoot), "stbl(stsd(s263(d263))) stbl(stsd(samr(damr))) free");

    // Path steps count children from 0, so /0/0 is the stsd of the first stbl and /1/0 that of the
    // second.
    const CBox* pStsd = scan.At("/0/0");
    const CBox* pEntry = scan.At("/0/0/0");
    EXPECT_EQ(pEntry->GetOffset(), pStsd->GetOffset() + 16);
    EXPECT_EQ(scan.At("/0/0/0/0")->GetOffset(), pEntry->GetOffset() + 86);
    EXPECT_EQ(scan.At("/1/0/0")->GetOffset(), scan.At("/1/0")->GetOffset() + 16);
    EXPECT_EQ(scan.At("/1/0/0/0")->GetOffset(), scan.At("/1/0/0")->GetOffset() + 36);

    // The samr entry is scanned after s263 and must leave the visual record as s263 filled it.
    const CVisualInfo* pVisual = scan.Info()->FindVisualInfo();
    ASSERT_NE(pVisual, nullptr);
    EXPECT_EQ(pVisual->GetWidth(), 176);
    EXPECT_EQ(pVisual->GetHeight(), 144);
    // An audio entry keeps its index and rate in the box object, not in the sample record, hence
    // the cast.
    const CAudioSampleEntry* pAudio = dynamic_cast<const CAudioSampleEntry*>(scan.At("/1/0/0"));
    ASSERT_NE(pAudio, nullptr);
    EXPECT_EQ(pAudio->GetSampleRate(), 8000);
}

TEST(ParseFields, GetVisualInfoMakesOneZeroedRecord)
{
    // FindVisualInfo just looks and gives null until GetVisualInfo has made the record; after that
    // both give the same pointer.
    CSampleInfo info;
    EXPECT_EQ(info.FindVisualInfo(), nullptr);
    CVisualInfo* p = info.GetVisualInfo();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetDataReferenceIndex(), 0);
    EXPECT_EQ(p->GetWidth(), 0);
    EXPECT_EQ(p->GetHeight(), 0);
    EXPECT_EQ(info.GetVisualInfo(), p);
    EXPECT_EQ(info.FindVisualInfo(), p);
}
