// SPDX-License-Identifier: Apache-2.0
// FIELD_BOX from a node of the scan's tree: parent type and the handler of
// the enclosing track, read through the reader.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/BoxCatalogue.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/ScanWalk.h"
#include "tests/boxmodel/ParsedFile.h"

using namespace fixture;

namespace {

// The 13 zeros are 12 reserved bytes and the end of an empty name.
std::string Handler(const char* pszType)
{
    return FullBox("hdlr", 0, 0, U32(0) + pszType + Zeros(13));
}

// The order of the children fixes the paths used below: mdia is child 1 of the track, minf child 2
// of mdia, and the boxes of strStbl start at 1/2/0/0 below the track. The tkhd stands before the
// hdlr, so its handler can't be known from the boxes already passed.
std::string Track(const char* pszHandler, const std::string& strStbl)
{
    return Box("trak", FullBox("tkhd", 0, 1, Zeros(80)) +
                           Box("mdia", FullBox("mdhd", 0, 0, Zeros(20)) + Handler(pszHandler) +
                                           Box("minf", Box("stbl", strStbl))));
}

// A four-character code may fill all its bytes and leave no room for a zero, so the length is
// capped at 4. A code of zeros reads as an empty string.
std::string Type(const char* p)
{
    return std::string(p, strnlen(p, 4));
}

// A box's description as a walk gave it, with its track's handler once known.
struct WALKED {
    FIELD_BOX box;
    std::shared_ptr<const TRACK_HANDLER> pTrack;
    bool bWaited = false;   // the handler was not known when the box was met
};

std::string Described(const FIELD_BOX& box)
{
    return Type(box.type) + "<" + Type(box.parent) + ":" + Type(box.handler) + " " + std::to_string(box.nOffset) +
           "+" + std::to_string(box.nSize) + "/" + std::to_string(box.nHeaderSize) + " in " +
           std::to_string(box.nParentEnd);
}

std::string Described(WALKED w)
{
    if (w.pTrack && !w.pTrack->bKnown) return "handler never known: " + Described(w.box);
    if (w.pTrack) std::memcpy(w.box.handler, w.pTrack->handler, 4);
    return Described(w.box);
}

// The trail over a streamed scan.
class CTrailSink final : public CScanSink {
public:
    explicit CTrailSink(CByteReader* pReader) : m_trail(pReader) {}
    void OnEnterBox(const CBox* p, int nDepth, int32_t) override
    {
        WALKED w{m_trail.Enter(p, nDepth), m_trail.GetTrack()};
        w.bWaited = w.pTrack && !w.pTrack->bKnown;
        m_walked.push_back(w);
    }
    void OnLeaveBox(const CBox* p, int nDepth) override { m_trail.Leave(p, nDepth); }
    CFieldBoxTrail m_trail;
    std::vector<WALKED> m_walked;
};

}  // namespace

TEST(FieldBoxOfNode, ParentAndTrackHandler)
{
    // The 28 zero bytes are just enough for the fields of an audio entry up to its sample rate.
    std::string strStbl = FullBox("stsd", 0, 0, U32(1) + Box("mp4a", Zeros(28)));
    // Two tracks with different handlers show that a node takes the handler of its own track and
    // not of the first one found.
    CParsedBytes parsed(Box("ftyp", "isom" + U32(0)) +
                        Box("moov", Track("vide", FullBox("stss", 0, 0, U32(0))) + Track("soun", strStbl)));
    // The first number of a path counts the boxes of the file. Those have no parent type, and
    // outside a track the handler stays empty. The tkhd gets a handler although it is no part of
    // mdia.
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
    // The sample rate is zero here, so only the presence of the field is checked.
    ASSERT_NE(FindField(r, "samplerate"), nullptr);
}

TEST(FieldBoxOfNode, AHandlerCutShortIsUnknown)
{
    // The hdlr box ends before its handler_type.
    std::string strTrak = Box("trak", Box("mdia", FullBox("hdlr", 0, 0, U32(0) + "vi") + Box("minf")));
    // A box as long as the whole file would not be listed: a free box follows.
    CParsedBytes parsed(Box("moov", strTrak) + Box("free"));
    // The hdlr holds two of the four bytes of its handler_type. Reading on past its end would take
    // two zero bytes from the size of the minf behind it and give "vi", so the expected answer is
    // an empty handler.
    FIELD_BOX box = MakeFieldBox(parsed.At("/0/0/0/1"), &parsed.m_source);
    EXPECT_EQ(Type(box.type), "minf");
    EXPECT_EQ(Type(box.handler), "");

    // No mdia at all, and no node.
    CParsedBytes bare(Box("moov", Box("trak", Box("udta"))) + Box("free"));
    EXPECT_EQ(Type(MakeFieldBox(bare.At("/0/0/0"), &bare.m_source).handler), "");
    // A null node gives an empty description with size 0 instead of a failure.
    FIELD_BOX none = MakeFieldBox(nullptr, &bare.m_source);
    EXPECT_EQ(none.nSize, 0);
    EXPECT_EQ(Type(none.type), "");
}

TEST(FieldBoxOfNode, AWalkGivesEveryNodeWhatItsOwnLookUpGives)
{
    // Samples with several tracks, under both scan rules, and a walk that
    // begins inside a track. A track's handler is known once the walk is
    // past its hdlr.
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
                std::vector<std::pair<const CBox*, WALKED>> walked;
                WalkBoxTree(
                    pStart,
                    [&](const CBox* p, int nDepth, int32_t) {
                        walked.push_back({p, WALKED{trail.Enter(p, nDepth), trail.GetTrack()}});
                    },
                    [&](const CBox* p, int nDepth) { trail.Leave(p, nDepth); });
                for (auto& [p, w] : walked)
                    EXPECT_EQ(Described(w), Described(MakeFieldBox(p, &source))) << pszName << " " << p->GetPath();
                EXPECT_GT(walked.size(), 3u) << pszName;
            }
        }
    }
}

TEST(FieldBoxOfNode, AStreamedScanGivesEveryBoxWhatTheTreeGives)
{
    // Tracks whose hdlr comes after their sample entries, or is not where the
    // details look for it: the first hdlr of the track's first mdia counts,
    // once a streamed scan has passed it, as a look at the tree finds it.
    std::string strEntry = Box("zzzz", Zeros(78) + Box("pasp", U32(1) + U32(1)));
    auto stbl = [&](const std::string& strEntries) {
        return Box("minf", Box("stbl", FullBox("stsd", 0, 0, U32(1) + strEntries)));
    };
    auto trak = [](const std::string& strParts) { return Box("trak", FullBox("tkhd", 0, 1, Zeros(80)) + strParts); };
    auto mdia = [](const std::string& strParts) { return Box("mdia", FullBox("mdhd", 0, 0, Zeros(20)) + strParts); };
    auto movie = [](const std::string& strTraks) { return Box("ftyp", "isom" + U32(0)) + Box("moov", strTraks); };
    const std::string films[] = {
        movie(trak(mdia(stbl(strEntry) + Handler("vide"))) + trak(mdia(stbl(strEntry) + Handler("soun")))),
        movie(trak(mdia(stbl(strEntry))) + trak(mdia(Handler("vide")) + mdia(stbl(strEntry)))),
        movie(trak(mdia(stbl(strEntry)) + mdia(Handler("vide") + stbl(strEntry)))),
        movie(trak(mdia(FullBox("hdlr", 0, 0, U16(0)) + Handler("vide") + stbl(strEntry)))),
        movie(trak(Handler("vide") + mdia(stbl(strEntry) + Box("minf", Handler("soun")))) + trak(stbl(strEntry))),
        movie(trak(mdia(Box("minf", Box("stbl", FullBox("stsd", 0, 0, U32(1) + strEntry) +
                                                    trak(mdia(stbl(strEntry) + Handler("soun"))))) +
                        Handler("vide")))),
    };
    for (const std::string& strFilm : films) {
        for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
            CMemoryByteSource treeSource(strFilm), streamSource(strFilm);
            SCAN_RESULT tree = ScanFile(treeSource, eRules);
            ASSERT_TRUE(tree.Succeeded());
            std::vector<std::string> want;
            ForEachBox(tree.pTree->GetRoot(),
                       [&](const CBox* p, int) { want.push_back(Described(MakeFieldBox(p, &treeSource))); });
            CTrailSink sink(&streamSource);
            ASSERT_TRUE(StreamFile(streamSource, eRules, sink).Succeeded());
            ASSERT_EQ(sink.m_walked.size(), want.size());
            int nWaited = 0;
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(Described(sink.m_walked[i]), want[i]) << i;
                nWaited += sink.m_walked[i].bWaited;
            }
            if (&strFilm == &films[0]) {
                EXPECT_GT(nWaited, 0);   // the handler came after the entry
            }
        }
    }
}

TEST(FieldBoxOfNode, EveryEntryTheScanReadsShowsTheFieldsOfTheSameKind)
{
    // Each sample entry code in a video, a sound and a picture track (whose
    // handler says nothing of the layout), scanned by the standard rules: the
    // details read the fields the scan skipped to find the entry's box.
    const std::string strFields = Zeros(6) + U16(1) + Zeros(16) + U16(176) + U16(144) + Zeros(50);
    for (const BOX_ROW& row : GetBoxRows()) {
        if (row.eEntry == EEntryKind::None) continue;
        std::string strCode(row.szType, 4);
        for (const char* pszHandler : {"vide", "soun", "pict"}) {
            std::string strEntry = Box(strCode.c_str(), strFields + Box("btrt", Zeros(12)));
            CMemoryByteSource source(Box("moov", Track(pszHandler, FullBox("stsd", 0, 0, U32(1) + strEntry))) +
                                     Box("free"));
            SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
            const CBox* pEntry = scan.pTree->GetRoot()->FindByPath("/0/0/1/2/0/0/0");
            ASSERT_NE(pEntry, nullptr) << strCode << " " << pszHandler;
            ASSERT_EQ(Type(pEntry->GetTypeBytes()), Type(strCode.c_str()));
            const CBox* pChild = pEntry->GetFirstChild();
            int64_t nSkipped = pChild ? pChild->GetOffset64() - pEntry->GetOffset64() - 8 : -1;
            FIELD_RESULT r = DecodeBoxFields(&source, MakeFieldBox(pEntry, &source));
            std::string strRead = FindField(r, "width") ? "visual" : FindField(r, "samplerate") ? "audio" : "other";
            const char* pszSkipped = nSkipped == 78 ? "visual" : nSkipped == 28 ? "audio" : "other";
            EXPECT_EQ(strRead, pszSkipped) << strCode << " in a '" << pszHandler << "' track";
            EXPECT_NE(FindField(r, "data_reference_index"), nullptr) << strCode;
        }
    }
}

TEST(FieldBoxOfNode, AMotionJpeg2000EntryShowsItsVisualFields)
{
    // A picture track: the code alone says the entry is visual.
    std::string strEntry = Box("mjp2", Zeros(6) + U16(1) + Zeros(16) + U16(640) + U16(480) + U32(0x00480000) +
                                           U32(0x00480000) + Zeros(4) + U16(1) + U8(4) + "mjp2" + Zeros(27) +
                                           U16(0x18) + U16(0xffff) + Box("jp2h", Zeros(4)) +
                                           Box("colr", "nclx" + U16(1) + U16(1) + U16(1) + U8(0)));
    for (bool bStandard : {false, true}) {
        CMemoryByteSource source(Box("moov", Track("pict", FullBox("stsd", 0, 0, U32(1) + strEntry))) + Box("free"));
        SCAN_RESULT scan = ScanFile(source, bStandard ? EScanRules::Standard : EScanRules::Own);
        const CBox* pEntry = scan.pTree->GetRoot()->FindByPath("/0/0/1/2/0/0/0");
        ASSERT_NE(pEntry, nullptr);
        FIELD_RESULT r = DecodeBoxFields(&source, MakeFieldBox(pEntry, &source));
        const BOX_FIELD* pWidth = FindField(r, "width");
        ASSERT_NE(pWidth, nullptr) << bStandard;
        EXPECT_EQ(pWidth->strValue, "640");
        EXPECT_EQ(pWidth->nOffset, pEntry->GetOffset64() + 32);
        ASSERT_NE(FindField(r, "height"), nullptr);
        EXPECT_EQ(FindField(r, "height")->strValue, "480");
        ASSERT_NE(FindField(r, "compressorname"), nullptr);
        EXPECT_EQ(FindField(r, "compressorname")->strValue, "mjp2");
        EXPECT_EQ(r.strStop, "");
    }
    // The standard rules find its boxes 78 bytes into its payload.
    CMemoryByteSource source(Box("moov", Track("pict", FullBox("stsd", 0, 0, U32(1) + strEntry))) + Box("free"));
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    const CBox* pEntry = scan.pTree->GetRoot()->FindByPath("/0/0/1/2/0/0/0");
    ASSERT_NE(pEntry, nullptr);
    ASSERT_NE(pEntry->GetFirstChild(), nullptr);
    EXPECT_EQ(pEntry->GetFirstChild()->GetOffset64(), pEntry->GetOffset64() + 8 + 78);
    EXPECT_EQ(pEntry->GetChildCount(), 2);
}

TEST(FieldBoxOfNode, ABoxPastItsParentIsReadOnlyInsideTheParent)
{
    // A data box that claims 65,535 bytes inside a 26-byte item: its value is
    // what the item holds, not the boxes after it, in the look-up of one node
    // and in a walk alike.
    std::string strItem = Header(26, "\xa9nam") + Header(65535, "data") + U32(1) + U32(0) + "ab";
    std::string strFile = Box("moov", Box("udta", FullBox("meta", 0, 0, Handler("mdir") + Box("ilst", strItem)))) +
                          Box("free", "after the item");
    CMemoryByteSource source(strFile);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    ASSERT_TRUE(scan.Succeeded());
    const CBox* pRoot = scan.pTree->GetRoot();
    const CBox* pData = pRoot->FindByPath("/0/0/0/1/0/0");
    ASSERT_NE(pData, nullptr);
    ASSERT_EQ(Type(pData->GetTypeBytes()), "data");
    EXPECT_EQ(pData->GetDamage(), EBoxDamage::PastParent);
    FIELD_BOX own = MakeFieldBox(pData, &source);
    EXPECT_EQ(own.nParentEnd, pData->GetParent()->GetOffset64() + 26);
    FIELD_RESULT result = DecodeBoxFields(&source, own);
    const BOX_FIELD* pValue = FindField(result, "value");
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue->strValue, "ab");
    CFieldBoxTrail trail(&source);
    FIELD_BOX walked{};
    WalkBoxTree(
        pRoot,
        [&](const CBox* p, int nDepth, int32_t) {
            FIELD_BOX box = trail.Enter(p, nDepth);
            if (p == pData) walked = box;
        },
        [](const CBox*, int) {});
    EXPECT_EQ(walked.nParentEnd, own.nParentEnd);
    EXPECT_EQ(FindField(DecodeBoxFields(&source, walked), "value")->strValue, "ab");
}
