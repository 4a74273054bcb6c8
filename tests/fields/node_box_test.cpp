// SPDX-License-Identifier: Apache-2.0
// FIELD_BOX from a node of the scan's tree: parent type and the handler of
// the enclosing track, read through the reader.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/ScanFile.h"
#include "tests/boxmodel/ParsedFile.h"

using namespace fixture;

namespace {

std::string Handler(const char* pszType)
{
    return FullBox("hdlr", 0, 0, U32(0) + pszType + Zeros(13));
}

std::string Track(const char* pszHandler, const std::string& strStbl)
{
    return Box("trak", FullBox("tkhd", 0, 1, Zeros(80)) +
                           Box("mdia", FullBox("mdhd", 0, 0, Zeros(20)) + Handler(pszHandler) +
                                           Box("minf", Box("stbl", strStbl))));
}

std::string Type(const char* p)
{
    return std::string(p, strnlen(p, 4));
}

}  // namespace

TEST(FieldBoxOfNode, ParentAndTrackHandler)
{
    std::string strStbl = FullBox("stsd", 0, 0, U32(1) + Box("mp4a", Zeros(28)));
    CParsedBytes parsed(Box("ftyp", "isom" + U32(0)) +
                        Box("moov", Track("vide", FullBox("stss", 0, 0, U32(0))) + Track("soun", strStbl)));
    const struct {
        const char* pszPath;
        const char* pszType;
        const char* pszParent;
        const char* pszHandler;
    } cases[] = {
        {"/0", "ftyp", "", ""},
        {"/1", "moov", "", ""},
        {"/1/0/0", "tkhd", "trak", "vide"},
        {"/1/0/1/0", "mdhd", "mdia", "vide"},
        {"/1/0/1/2/0/0", "stss", "stbl", "vide"},
        {"/1/1/1/2/0/0/0", "mp4a", "stsd", "soun"},
    };
    for (const auto& c : cases) {
        const CBox* pBox = parsed.At(c.pszPath);
        ASSERT_NE(pBox, nullptr) << c.pszPath;
        FIELD_BOX box = MakeFieldBox(pBox, &parsed.m_source);
        EXPECT_EQ(Type(box.type), c.pszType) << c.pszPath;
        EXPECT_EQ(Type(box.parent), c.pszParent) << c.pszPath;
        EXPECT_EQ(Type(box.handler), c.pszHandler) << c.pszPath;
        EXPECT_EQ(box.nOffset, pBox->GetOffset());
        EXPECT_EQ(box.nSize, pBox->GetSize());
        EXPECT_EQ(box.nHeaderSize, 8u);
    }
    // The handler lets the sample entry decode as sound.
    FIELD_BOX entry = MakeFieldBox(parsed.At("/1/1/1/2/0/0/0"), &parsed.m_source);
    FIELD_RESULT r = DecodeBoxFields(&parsed.m_source, entry);
    ASSERT_NE(FindField(r, "samplerate"), nullptr);
}

TEST(FieldBoxOfNode, AHandlerCutShortIsUnknown)
{
    // The hdlr box ends before its handler_type.
    std::string strTrak = Box("trak", Box("mdia", FullBox("hdlr", 0, 0, U32(0) + "vi") + Box("minf")));
    // A box as long as the whole file would not be listed: a free box follows.
    CParsedBytes parsed(Box("moov", strTrak) + Box("free"));
    FIELD_BOX box = MakeFieldBox(parsed.At("/0/0/0/1"), &parsed.m_source);
    EXPECT_EQ(Type(box.type), "minf");
    EXPECT_EQ(Type(box.handler), "");

    // No mdia at all, and no node.
    CParsedBytes bare(Box("moov", Box("trak", Box("udta"))) + Box("free"));
    EXPECT_EQ(Type(MakeFieldBox(bare.At("/0/0/0"), &bare.m_source).handler), "");
    FIELD_BOX none = MakeFieldBox(nullptr, &bare.m_source);
    EXPECT_EQ(none.nSize, 0);
    EXPECT_EQ(Type(none.type), "");
}

TEST(FieldBoxOfNode, AWalkGivesEveryNodeWhatItsOwnLookUpGives)
{
    // Samples with several tracks, under both scan rules, and a walk that
    // begins inside a track.
    for (const char* pszName : {"h263_amr.3gp", "mpeg4_aac.mp4", "iso/quicktime_aac.mov", "iso/fragmented.mp4"}) {
        for (bool bStandard : {false, true}) {
            CFileByteSource source;
            ASSERT_TRUE(source.Open(std::string(TESSERY_SAMPLES_DIR) + "/" + pszName));
            SCAN_RESULT scan = ScanFile(source, bStandard ? EScanRules::Standard : EScanRules::Own);
            ASSERT_TRUE(scan.Succeeded());
            const CBox* pRoot = scan.pTree->GetRoot();
            for (const CBox* pStart : {pRoot, (const CBox*)pRoot->FindByPath("/1/1")}) {
                if (!pStart) continue;
                CFieldBoxTrail trail(&source);
                int nNodes = 0;
                WalkBoxTree(
                    pStart,
                    [&](const CBox* p, int nDepth, int32_t) {
                        FIELD_BOX walked = trail.Enter(p, nDepth);
                        FIELD_BOX own = MakeFieldBox(p, &source);
                        EXPECT_EQ(Type(walked.type) + "<" + Type(walked.parent) + ":" + Type(walked.handler) + " " +
                                      std::to_string(walked.nOffset) + "+" + std::to_string(walked.nSize) + "/" +
                                      std::to_string(walked.nHeaderSize),
                                  Type(own.type) + "<" + Type(own.parent) + ":" + Type(own.handler) + " " +
                                      std::to_string(own.nOffset) + "+" + std::to_string(own.nSize) + "/" +
                                      std::to_string(own.nHeaderSize))
                            << pszName << " " << p->GetPath();
                        ++nNodes;
                    },
                    [](const CBox*, int) {});
                EXPECT_GT(nNodes, 3) << pszName;
            }
        }
    }
}
