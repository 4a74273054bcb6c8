// SPDX-License-Identifier: Apache-2.0
// The standard rules at their edges: headers cut or damaged and what the
// damage says, and where children start when other boxes decide it (the
// file's brands, the track's handler, the first bytes of a meta box), for
// every box the rules look into.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/BoxCatalogue.h"
#include "boxmodel/BoxDamage.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/UuidBox.h"
#include "tests/boxmodel/StandardFixture.h"

using namespace fixture;

namespace {

// Stands in front of most inputs below. It marks the file as ISO and puts the next box at offset
// 20, on which the expected offsets and overrun counts rest.
const std::string kFtypIso = Box("ftyp", "isom" + U32(0) + "isom");   // 20 bytes

// Filler that is not zero: if the few bytes of a cut largesize were taken as a value, they would
// show in the declared size, which is expected to stay 1.
std::string Ones(size_t n) { return std::string(n, '\x01'); }

}  // namespace

// Unlike the Own rules, these keep a damaged box in the tree, and StandardShape marks it "!small"
// or "!past". A box smaller than its header has no children, while one that runs past its parent
// is still searched up to the parent's end. For "1,234 bytes past", trak starts at 40 and declares
// 1,250 bytes, so it would end at 1,290, which is 1,234 beyond moov's end at 56; its tkhd at 48 is
// still found.
TEST(StandardHeaders, ACutOrDamagedHeaderIsListedWithWhatIsWrongInWords)
{
    struct Case {
        const char* pszName;
        std::string strBytes;
        const char* pszPath;
        const char* pszShape;
        // The header length that the form of the header calls for, even when not all of it is
        // there: 8 bytes, 16 with a 64-bit size, and 16 more for a uuid's usertype, which makes 24
        // or 32.
        int nHeader;
        // The size as written in the file, not cut down to the parent. It is unsigned so that
        // UINT64_MAX and values with the top bit set come back unchanged.
        uint64_t nDeclared;
        const char* pszDamage;
        // An offset from the start of the file, unlike the nFields of the later tests, which count
        // from the end of a box's header.
        int64_t nFirstChildAt;   // -1: no children
    } cases[] = {
        // 12 to 15 bytes left in the level: the largesize is not all there,
        // whatever follows the level.
        {"a 64-bit size cut after 12 bytes of a level",
         kFtypIso + Box("moov", Box("mvhd", Zeros(4)) + Header(1, "mdat") + Ones(4)) + Box("free", Zeros(8)), "/1/1",
         "ftyp moov(mvhd mdat!small) free", 16, 1, "its size 1 is smaller than its 16-byte header", -1},
        {"a 64-bit size cut after 13 bytes of a level",
         kFtypIso + Box("moov", Box("mvhd", Zeros(4)) + Header(1, "mdat") + Ones(5)) + Box("free", Zeros(8)), "/1/1",
         "ftyp moov(mvhd mdat!small) free", 16, 1, "its size 1 is smaller than its 16-byte header", -1},
        {"a 64-bit size cut after 14 bytes of a level",
         kFtypIso + Box("moov", Box("mvhd", Zeros(4)) + Header(1, "mdat") + Ones(6)) + Box("free", Zeros(8)), "/1/1",
         "ftyp moov(mvhd mdat!small) free", 16, 1, "its size 1 is smaller than its 16-byte header", -1},
        {"a 64-bit size cut after 15 bytes of a level",
         kFtypIso + Box("moov", Box("mvhd", Zeros(4)) + Header(1, "mdat") + Ones(7)) + Box("free", Zeros(8)), "/1/1",
         "ftyp moov(mvhd mdat!small) free", 16, 1, "its size 1 is smaller than its 16-byte header", -1},
        {"a 64-bit size cut by the end of the file", kFtypIso + Header(1, "mdat") + Ones(7), "/1", "ftyp mdat!small",
         16, 1, "its size 1 is smaller than its 16-byte header", -1},
        // The end of the box saturates: how far it runs past is counted from
        // the parent's end (52), not from its size or from 0.
        {"a 64-bit size with its top bit set",
         kFtypIso + Box("moov", Header(1, "mdat") + U64(0x8000000000000005ull) + Zeros(8)) + Box("free"), "/1/0",
         "ftyp moov(mdat!past) free", 16, 0x8000000000000005ull, "runs 9,223,372,036,854,775,755 bytes past its parent",
         -1},
        {"the largest 64-bit size",
         kFtypIso + Box("moov", Header(1, "mdat") + U64(UINT64_MAX) + Zeros(8)) + Box("free"), "/1/0",
         "ftyp moov(mdat!past) free", 16, UINT64_MAX, "runs 9,223,372,036,854,775,755 bytes past its parent", -1},
        // Its children begin after all 16 bytes of its header.
        {"a 16-byte header's box that runs past its parent",
         kFtypIso + Box("moov", Header(1, "trak") + U64(1000) + Box("tkhd", Zeros(4)) + Box("edts")) + Box("free"),
         "/1/0", "ftyp moov(trak!past(tkhd edts)) free", 16, 1000, "runs 964 bytes past its parent", 44},
        {"a 16-byte header's box smaller than its header",
         kFtypIso + Box("moov", Header(1, "trak") + U64(12) + Zeros(4)) + Box("free"), "/1/0",
         "ftyp moov(trak!small) free", 16, 12, "its size 12 is smaller than its 16-byte header", -1},
        {"a uuid box smaller than its 24-byte header", kFtypIso + Header(20, "uuid") + std::string(16, 'u'), "/1",
         "ftyp uuid!small", 24, 20, "its size 20 is smaller than its 24-byte header", -1},
        {"a uuid box with a 64-bit size smaller than its 32-byte header",
         kFtypIso + Header(1, "uuid") + U64(31) + std::string(16, 'u') + Zeros(8), "/1", "ftyp uuid!small", 32, 31,
         "its size 31 is smaller than its 32-byte header", -1},
        // Numbers of 3, 4, 6 and 7 digits, past a parent at offset 20 that ends at 56.
        {"123 bytes past", kFtypIso + Box("moov", Box("mvhd", Zeros(4)) + Header(16 + 123, "trak") + Box("tkhd")),
         "/1/1", "ftyp moov(mvhd trak!past(tkhd))", 8, 16 + 123, "runs 123 bytes past its parent", 48},
        {"1,234 bytes past", kFtypIso + Box("moov", Box("mvhd", Zeros(4)) + Header(16 + 1234, "trak") + Box("tkhd")),
         "/1/1", "ftyp moov(mvhd trak!past(tkhd))", 8, 16 + 1234, "runs 1,234 bytes past its parent", 48},
        {"123,456 bytes past",
         kFtypIso + Box("moov", Box("mvhd", Zeros(4)) + Header(16 + 123456, "trak") + Box("tkhd")), "/1/1",
         "ftyp moov(mvhd trak!past(tkhd))", 8, 16 + 123456, "runs 123,456 bytes past its parent", 48},
        {"1,234,567 bytes past",
         kFtypIso + Box("moov", Box("mvhd", Zeros(4)) + Header(16 + 1234567, "trak") + Box("tkhd")), "/1/1",
         "ftyp moov(mvhd trak!past(tkhd))", 8, 16 + 1234567, "runs 1,234,567 bytes past its parent", 48},
        // Past the end of the file (45 bytes), which ends inside the next header.
        {"1,000,000 bytes past the end of the file",
         kFtypIso + Header(1000025, "moov") + Box("mvhd", Zeros(4)) + std::string("\0\0\0\x10t", 5), "/1",
         "ftyp moov!past(mvhd)", 8, 1000025, "runs 1,000,000 bytes past its parent", 28},
    };
    for (const Case& c : cases) {
        CStandardTree tree(c.strBytes);
        EXPECT_EQ(StandardShape(tree.m_pRoot), c.pszShape) << c.pszName;
        const CBox* pBox = tree.At(c.pszPath);
        // A wrong tree gives no box at this path; the assertion stops the test before the pointer
        // is used below.
        ASSERT_NE(pBox, nullptr) << c.pszName;
        EXPECT_EQ(pBox->GetHeaderSize(), c.nHeader) << c.pszName;
        EXPECT_EQ(pBox->GetDeclaredSize(), c.nDeclared) << c.pszName;
        EXPECT_EQ(DescribeDamage(pBox), c.pszDamage) << c.pszName;
        const CBox* pChild = pBox->GetFirstChild();
        EXPECT_EQ(pChild ? pChild->GetOffset64() : -1, c.nFirstChildAt) << c.pszName;
        // Damaged boxes are nodes like the others, so the scan's count has to include them.
        EXPECT_EQ(tree.m_nCount, CountDescendants(tree.m_pRoot)) << c.pszName;
    }
}

// The first box takes 8 + 16 + 2 = 26 bytes. The second declares 40 but has only 18 left in the
// 44-byte file, so it would end at 66, 22 bytes past. Ten bytes of usertype are there, yet the
// result is sixteen zeros: a partial usertype is not handed out, nor is the "A" one left over from
// the box before.
TEST(StandardHeaders, AUuidBoxCutInsideItsUsertypeHasNone)
{
    // The usertype of the uuid box before it is not taken for its own.
    CStandardTree tree(Box("uuid", std::string(16, 'A') + "xy") + Header(40, "uuid") + std::string(10, 'B'));
    const CUuidBox* pWhole = dynamic_cast<const CUuidBox*>(tree.At("/0"));
    const CUuidBox* pCut = dynamic_cast<const CUuidBox*>(tree.At("/1"));
    // dynamic_cast gives null both for a path with no box and for a box of another class, so this
    // one check covers the two before they are dereferenced.
    ASSERT_TRUE(pWhole && pCut) << StandardShape(tree.m_pRoot);
    EXPECT_EQ(std::string((const char*)pWhole->GetExtendedType(), 16), std::string(16, 'A'));
    EXPECT_EQ(std::string((const char*)pCut->GetExtendedType(), 16), Zeros(16));
    EXPECT_EQ(DescribeDamage(pCut), "runs 22 bytes past its parent");
}

// The brands of an ftyp are the major brand at payload byte 0 and the compatible brands from byte
// 8 on; bytes 4 to 7 are the minor version and must not be searched. Without an ftyp the file
// counts as QuickTime. Both entries are built with Audio(1), so the brands alone make the
// difference between 44 and 28 bytes of fields.
TEST(StandardChildren, TheFilesBrandsDecideASoundDescriptionsLayout)
{
    // A version-1 sound description has 16 bytes more before its boxes in a
    // QuickTime file; in an ISO file the version is reserved and its boxes
    // follow the 28 bytes of the entry at once.
    const std::string strQtEntry = Entry("mp4a", Audio(1) + U32(1024) + U32(0) + U32(0) + U32(2),
                                         Box("wave", Box("frma", "mp4a") + Box("esds", Zeros(4))) + Box("chan", Zeros(12)));
    // If this were read by the QuickTime layout, the first 16 bytes of its boxes would be skipped
    // as fields and esds would not be found at 28.
    const std::string strIsoEntry = Entry("mp4a", Audio(1), Box("esds", Zeros(4)) + Box("btrt", Zeros(12)));
    const std::string strQtFilm = Box("moov", Track("soun", strQtEntry)) + Box("free");
    const std::string strIsoFilm = Box("moov", Track("soun", strIsoEntry)) + Box("free");
    struct Case {
        const char* pszName;
        std::string strBytes;
        // The steps are moov, trak, mdia, minf, stbl, stsd and the entry. minf is child 1 because
        // the hdlr comes before it, and the first step becomes 1 when a box stands in front of
        // moov.
        const char* pszEntry;
        int64_t nFields;   // bytes from the end of the entry's header to its first box
        const char* pszBoxes;
    } cases[] = {
        {"no file type box: QuickTime", strQtFilm, "/0/0/0/1/0/0/0", 44, "wave(frma esds) chan"},
        {"a wide box first: QuickTime", Box("wide") + strQtFilm, "/1/0/0/1/0/0/0", 44, "wave(frma esds) chan"},
        {"major brand qt", Box("ftyp", "qt  " + U32(0x200)) + strQtFilm, "/1/0/0/1/0/0/0", 44, "wave(frma esds) chan"},
        {"fourth compatible brand qt",
         Box("ftyp", "mp42" + U32(0) + "isom" + "mp41" + "avc1" + "qt  ") + strQtFilm, "/1/0/0/1/0/0/0", 44,
         "wave(frma esds) chan"},
        {"ISO file", kFtypIso + strIsoFilm, "/1/0/0/1/0/0/0", 28, "esds btrt"},
        {"a minor version that spells qt is no brand", Box("ftyp", "isom" + std::string("qt  ") + "isom" + "mp41") +
                                                           strIsoFilm,
         "/1/0/0/1/0/0/0", 28, "esds btrt"},
    };
    for (const Case& c : cases) {
        CStandardTree tree(c.strBytes);
        const CBox* pEntry = tree.At(c.pszEntry);
        ASSERT_NE(pEntry, nullptr) << c.pszName;
        ASSERT_STREQ(pEntry->GetType(), "mp4a") << c.pszName;
        ASSERT_NE(pEntry->GetFirstChild(), nullptr) << c.pszName << ": " << StandardShape(tree.m_pRoot);
        // The 8 is the entry's own header: with 44 bytes of fields the first box is 52 bytes after
        // the start of the entry.
        EXPECT_EQ(pEntry->GetFirstChild()->GetOffset64(), pEntry->GetOffset64() + 8 + c.nFields) << c.pszName;
        EXPECT_EQ(StandardShape(pEntry), c.pszBoxes) << c.pszName;
    }
}

// An ISO meta box has four bytes of version and flags before its children; QuickTime's has none.
// The first bytes after the header decide: where they read as a fitting size followed by a
// plausible type, the children start at once (0), otherwise after the four bytes (4).
TEST(StandardChildren, AMetaBoxIsQuickTimesWhenABoxBeginsAtOnce)
{
    struct Case {
        const char* pszName;
        std::string strBytes;
        const char* pszMeta;
        int64_t nFields;
        const char* pszBoxes;
    } cases[] = {
        {"QuickTime's, its one box filling it", Box("moov", Box("meta", Box("hdlr", Zeros(24)))) + Box("free"), "/0/0",
         0, "hdlr"},
        {"QuickTime's, its first box an iTunes item",
         Box("moov", Box("meta", Box("\xa9too", Box("data", U32(1) + U32(0) + "x")) + Box("hdlr", Zeros(24)))) +
             Box("free"),
         "/0/0", 0, "\\xa9too hdlr"},
        // Version 0 and flags 0x000020 read as a size of 32 that fits, but
        // the hdlr's size is no type.
        {"ISO's with flags not zero",
         Box("moov", Box("udta", FullBox("meta", 0, 0x000020, Handler("mdir") + Box("ilst")))) + Box("free"),
         "/0/0/0", 4, "hdlr ilst"},
        {"ISO's", Box("moov", Box("udta", FullBox("meta", 0, 0, Handler("mdir") + Box("ilst")))) + Box("free"),
         "/0/0/0", 4, "hdlr ilst"},
    };
    for (const Case& c : cases) {
        CStandardTree tree(c.strBytes);
        const CBox* pMeta = tree.At(c.pszMeta);
        ASSERT_NE(pMeta, nullptr) << c.pszName;
        ASSERT_STREQ(pMeta->GetType(), "meta") << c.pszName;
        ASSERT_NE(pMeta->GetFirstChild(), nullptr) << c.pszName << ": " << StandardShape(tree.m_pRoot);
        // A meta at offset m has its first child at m + 8 in the QuickTime layout and at m + 12 in
        // the ISO one.
        EXPECT_EQ(pMeta->GetFirstChild()->GetOffset64(), pMeta->GetOffset64() + 8 + c.nFields) << c.pszName;
        EXPECT_EQ(StandardShape(pMeta), c.pszBoxes) << c.pszName;
    }
}

// A handler holds only for entries read after it in the same mdia. One from the track before, one
// that follows the minf, or one inside the track's meta leaves the unknown entry a leaf. An mp4a
// needs no handler, since its code already says it is sound, and its boxes start after 28 bytes.
TEST(StandardChildren, EachTrackSaysItsOwnHandlerBeforeItsEntries)
{
    // An entry of an unknown code is read by the handler of its own track,
    // known only once its mdia's hdlr has been read.
    const std::string strUnknown = Entry("zzzz", Visual(), Box("colr", Zeros(4)));
    // Builds the minf without any hdlr, so that each case can put the handler before it, after it
    // or somewhere else.
    auto stbl = [](const std::string& strEntry) {
        return Box("minf", Box("stbl", FullBox("stsd", 0, 0, U32(1) + strEntry)));
    };
    // The 16-byte header moves the handler type from byte 16 of the box to byte 24. A reader that
    // assumed an 8-byte header would take other bytes for it, and the entry would not be read as
    // video.
    const std::string strHdlr64 =
        Header(1, "hdlr") + U64(41) + U32(0) + U32(0) + "vide" + Zeros(12) + "h";   // 16 + 4 + 4 + 4 + 12 + 1
    struct Case {
        const char* pszName;
        std::string strBytes;
        const char* pszEntry;
        int64_t nFields;   // -1: a leaf
    } cases[] = {
        {"a video track's", Box("moov", Track("vide", strUnknown)) + Box("free"), "/0/0/0/1/0/0/0", 78},
        {"the second track's hdlr after its minf",
         Box("moov", Track("vide", strUnknown) + Box("trak", Box("mdia", stbl(strUnknown) + Handler("vide")))) +
             Box("free"),
         "/0/1/0/0/0/0/0", -1},
        {"an mp4a before any handler of its track",
         Box("moov", Track("vide", strUnknown) +
                         Box("trak", Box("mdia", stbl(Entry("mp4a", Audio(0), Box("esds", Zeros(4)))) +
                                                      Handler("soun")))) +
             Box("free"),
         "/0/1/0/0/0/0/0", 28},
        {"a handler in the track's meta is not its media's",
         Box("moov", Box("trak", FullBox("meta", 0, 0, Handler("vide")) + Box("mdia", stbl(strUnknown)))) +
             Box("free"),
         "/0/0/1/0/0/0/0", -1},
        {"an hdlr with a 64-bit size", Box("moov", Box("trak", Box("mdia", strHdlr64 + stbl(strUnknown)))) + Box("free"),
         "/0/0/0/1/0/0/0", 78},
    };
    for (const Case& c : cases) {
        CStandardTree tree(c.strBytes);
        const CBox* pEntry = tree.At(c.pszEntry);
        ASSERT_NE(pEntry, nullptr) << c.pszName << ": " << StandardShape(tree.m_pRoot);
        const CBox* pChild = pEntry->GetFirstChild();
        // Counts from the end of the entry's 8-byte header, so 78 means that the first box begins
        // 86 bytes after the start of the entry. An entry without children gives -1, which no real
        // distance can be.
        EXPECT_EQ(pChild ? pChild->GetOffset64() - pEntry->GetOffset64() - 8 : -1, c.nFields)
            << c.pszName << ": " << StandardShape(tree.m_pRoot);
    }
}

namespace {

// Where a box the rules look into finds its first child: the bytes of its
// fields as the standards lay them out.
struct CONTAINER_CASE {
    const char* pszCode;
    const char* pszParent;      // "" for the top of the file
    std::string strParentFields;   // the parent's own fields before the box
    std::string strFields;         // the box's fields before its first child; a leaf when bLeaf
    // For boxes that must not be searched: a child is still put after their fields, and the test
    // expects it not to be listed.
    bool bLeaf = false;
};

// Every sample entry starts with six reserved bytes and a 16-bit data reference index, 8 bytes in
// all. With Zeros(70) after them, the fields of an encv come to 78 bytes.
std::string SampleEntryFields(const std::string& strOwn) { return Zeros(6) + U16(1) + strOwn; }

std::vector<CONTAINER_CASE> ContainerCases()
{
    const std::string strFull = U32(0);   // version 0, flags 0
    // An stsd has an entry count after its version and flags, so an entry inside it starts 16
    // bytes into the box.
    const std::string strStsd = strFull + U32(1);
    // A code has several rows where its layout varies. The version widens the count of iinf, so
    // its children start after 6 bytes in version 0 and after 8 in version 1. tmcd has no fields
    // under gmhd but is a sample entry under stsd. Strings with zero bytes inside are built with
    // an explicit length, because a plain literal would end at the first zero. A new container or
    // entry kind in the catalogue needs a row here, or the check at the end of the test below
    // fails.
    return {
        {"moov", "", "", ""},
        {"moof", "", "", ""},
        {"mfra", "", "", ""},
        {"meco", "", "", ""},
        {"meta", "udta", "", strFull},
        {"trak", "moov", "", ""},
        {"tref", "trak", "", ""},
        {"trgr", "trak", "", ""},
        {"edts", "trak", "", ""},
        {"mdia", "trak", "", ""},
        {"minf", "mdia", "", ""},
        {"dinf", "minf", "", ""},
        {"dref", "dinf", "", strFull + U32(1)},
        {"udta", "moov", "", ""},
        {"strk", "udta", "", ""},
        {"strd", "strk", "", ""},
        {"stbl", "minf", "", ""},
        {"stsd", "stbl", "", strStsd},
        {"mvex", "moov", "", ""},
        {"traf", "moof", "", ""},
        {"sinf", "ipro", strFull + U16(1), ""},
        {"rinf", "", "", ""},
        {"schi", "sinf", "", ""},
        {"ipro", "meta", strFull, strFull + U16(1)},
        {"iinf", "meta", strFull, strFull + U16(1)},
        {"iinf", "meta", strFull, U8(1) + U8(0) + U16(0) + U32(1)},
        {"iref", "meta", strFull, strFull},
        {"iref", "meta", strFull, U8(1) + U8(0) + U16(0)},
        {"iprp", "meta", strFull, ""},
        {"ipco", "iprp", "", ""},
        {"grpl", "meta", strFull, ""},
        {"wave", "", "", ""},
        {"tapt", "trak", "", ""},
        {"clip", "trak", "", ""},
        {"matt", "trak", "", ""},
        {"gmhd", "minf", "", ""},
        {"tmcd", "gmhd", "", ""},   // timecode media information, not a sample entry
        {"ilst", "meta", strFull, ""},
        {"\xa9nam", "ilst", "", ""},
        {"----", "ilst", "", ""},
        {"zzzz", "ilst", "", ""},   // any box of a list is an item
        {"hnti", "udta", "", ""},
        {"hinf", "udta", "", ""},
        {"vexu", "", "", ""},
        {"eyes", "vexu", "", ""},
        {"cams", "eyes", "", ""},
        {"cmfy", "eyes", "", ""},
        {"proj", "vexu", "", ""},
        // Sample entries before any handler is known: the code decides.
        {"encv", "stsd", strStsd, SampleEntryFields(Zeros(70))},
        {"enca", "stsd", strStsd, SampleEntryFields(Zeros(20))},
        {"rtp ", "stsd", strStsd, SampleEntryFields(U16(1) + U16(1) + U32(1400))},
        {"srtp", "stsd", strStsd, SampleEntryFields(U16(1) + U16(1) + U32(1400))},
        {"tmcd", "stsd", strStsd, SampleEntryFields(Zeros(4) + U32(0) + U32(600) + U32(20) + U8(30) + U8(0))},
        {"tx3g", "stsd", strStsd, SampleEntryFields(Zeros(30))},
        {"wvtt", "stsd", strStsd, SampleEntryFields("")},
        {"stpp", "stsd", strStsd, SampleEntryFields(std::string("ns\0\0\0", 5))},
        {"stpp", "stsd", strStsd, SampleEntryFields(std::string("ns\0", 3))},   // the optional strings left out
        {"sbtt", "stsd", strStsd, SampleEntryFields(std::string("\0text/plain\0", 12))},
        {"text", "stsd", strStsd, SampleEntryFields(Zeros(40)), true},
        {"zzzz", "stsd", strStsd, SampleEntryFields(Zeros(70)), true},
    };
}

}  // namespace

// Works in both directions. Each row is built into a small file whose box has one free child right
// after its fields, and the scan has to find that child at the exact offset. Then the catalogue is
// walked to make sure that no container and no kind of sample entry was left out of the rows.
TEST(StandardChildren, EveryBoxTheRulesLookIntoFindsItsFirstChildAfterItsFields)
{
    const std::string strChild = Box("free", Zeros(4));
    std::set<uint32_t> seen;
    std::set<EEntryKind> kinds;
    for (const CONTAINER_CASE& c : ContainerCases()) {
        std::string strWhat = std::string(c.pszCode) + " in " + (*c.pszParent ? c.pszParent : "the file");
        seen.insert(BoxCodeOf(c.pszCode));
        // The null handler matches the small files, in which no hdlr comes before the entry, so
        // the kind recorded is the one that the code alone leads to.
        if (std::string(c.pszParent) == "stsd") kinds.insert(FindEntryKind(c.pszCode, nullptr));
        std::string strBox = Box(c.pszCode, c.strFields + strChild);
        bool bTop = *c.pszParent == 0;
        // The box starts after the parent's 8-byte header and fields: a sinf in ipro at 8 + 4 + 2
        // = 14, a box at the top at 0.
        int64_t nAt = bTop ? 0 : 8 + (int64_t)c.strParentFields.size();
        CStandardTree tree(bTop ? strBox : Box(c.pszParent, c.strParentFields + strBox));
        const CBox* pBox = tree.At(bTop ? "/0" : "/0/0");
        ASSERT_NE(pBox, nullptr) << strWhat;
        // Checks that the parent's fields were skipped correctly first, so that a failure further
        // down is about the box itself and not about its parent.
        ASSERT_EQ(pBox->GetOffset64(), nAt) << strWhat;
        if (c.bLeaf) {
            EXPECT_EQ(pBox->GetChildCount(), 0) << strWhat;
            continue;
        }
        EXPECT_EQ(StandardShape(pBox), "free") << strWhat;
        const CBox* pChild = pBox->GetFirstChild();
        ASSERT_NE(pChild, nullptr) << strWhat;
        // For the version 1 iinf this is 12 + 8 + 8 = 28: its own offset in the meta, its header,
        // and its eight bytes of fields.
        EXPECT_EQ(pChild->GetOffset64(), nAt + 8 + (int64_t)c.strFields.size()) << strWhat;
    }
    // Every row of the catalogue that has children somewhere is above, and
    // every kind of sample entry.
    for (const BOX_ROW& row : GetBoxRows()) {
        // A row can give children to the box itself, to boxes below it or to those of its child;
        // any one of the three makes its code one that needs a case. The lookup is by code alone,
        // so a code with several rows above is covered by any of them.
        bool bContainer = row.eChildren != EChildStart::None || row.eChildrenBelow != EChildStart::None ||
                          row.eChildrenOfChild != EChildStart::None;
        if (bContainer) {
            EXPECT_TRUE(seen.count(BoxCodeOf(row.szType))) << std::string(row.szType, 4);
        }
        if (row.eEntry != EEntryKind::None) {
            // Entry kinds are compared by kind and not by code, so codes that share a layout need
            // only one case between them.
            EXPECT_TRUE(kinds.count(row.eEntry)) << std::string(row.szType, 4);
        }
    }
}
