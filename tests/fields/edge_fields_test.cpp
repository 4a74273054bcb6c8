// SPDX-License-Identifier: Apache-2.0
// Box details at their edges: headers of 16 and 32 bytes, headers cut under a
// type that has a decoder, counted strings and lists at their limits, packed
// languages, fixed-point values that need rounding, and the handler and
// meta layout a node's context decides.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/fields/BoxFieldDecoder.h"
#include "tests/fields/FieldsFixture.h"

using namespace fixture;

namespace {

// Smooth Streaming's fragment time.
const std::string kTfxd("\x6d\x1d\x9b\x05\x42\xd5\x44\xe6\x80\xe2\x14\x1d\xaf\xf7\x57\xb2", 16);

// The payload fields of the node at pszPath of a scan of strFile, read as
// the details read a node of the tree.
std::string NodePayload(const std::string& strFile, EScanRules eRules, const char* pszPath, std::string* pstrHandler)
{
    // The source stays alive through the decode, because the field box is made from it and the
    // fields are read through it after the scan.
    CMemoryByteSource source(strFile);
    SCAN_RESULT scan = ScanFile(source, eRules);
    // The box belongs to the tree held by scan, so it may be used just as long as scan lives. Path
    // steps count children from zero.
    const CBox* pBox = scan.pTree->GetRoot()->FindByPath(pszPath);
    if (!pBox) return "<no box at " + std::string(pszPath) + ">";
    FIELD_BOX box = MakeFieldBox(pBox, &source);
    // The handler is four characters with no terminator promised, hence the bounded length; a
    // zeroed handler comes out as an empty string.
    if (pstrHandler) *pstrHandler = std::string(box.handler, strnlen(box.handler, 4));
    CDecoded d;
    // The plain source notes no stray reads, so the in-bounds flag of this result keeps its
    // default and means nothing here; the caller gets the text alone.
    d.m_result = DecodeBoxFields(&source, box);
    return d.Payload();
}

}  // namespace

TEST(EdgeHeaderFields, AUuidBoxWithA64BitSizeHasItsUsertypeAfterTheLargesize)
{
    // 20 bytes: the version and flags, then two times of 64 bits, as version 1 has them. With a
    // header of 32 bytes the box is 52 bytes long.
    std::string strPayload = U8(1) + U24(0) + U64(7) + U64(2);
    std::string strBox = Header(1, "uuid") + U64(32 + strPayload.size()) + kTfxd + strPayload;
    DECODE_SETUP s;
    s.nHeaderSize = 32;
    CDecoded d = Decode(strBox, s);
    EXPECT_EQ(d.Value("size"), "1");
    EXPECT_EQ(d.Value("largesize"), "52");
    ASSERT_NE(d.Field("usertype"), nullptr);
    // The usertype follows the 8-byte size and type and the 8-byte largesize. The first time then
    // lies at 36, past the 32-byte header and the 4 bytes of version and flags.
    EXPECT_EQ(d.Field("usertype")->nOffset, kGuard + 16);
    EXPECT_EQ(d.Value("usertype"), "6d1d9b05-42d5-44e6-80e2-141daff757b2 (Smooth Streaming fragment time (tfxd))");
    ASSERT_NE(d.Field("fragment_absolute_time"), nullptr);
    EXPECT_EQ(d.Field("fragment_absolute_time")->nOffset, kGuard + 36);
    EXPECT_EQ(d.Value("fragment_absolute_time"), "7");
    EXPECT_EQ(d.Value("fragment_duration"), "2");
    // The payload text leaves out just size and type, so largesize and usertype head the expected
    // lines here.
    EXPECT_EQ(d.Stop(), "");
    // The scan gives the node that header, so its details read the same.
    EXPECT_EQ(NodePayload(Box("moof", strBox) + Box("free"), EScanRules::Standard, "/0/0", nullptr),
              "largesize=52\nusertype=6d1d9b05-42d5-44e6-80e2-141daff757b2 (Smooth Streaming fragment time (tfxd))\n"
              "version=1\nflags=0x000000\nfragment_absolute_time=7\nfragment_duration=2\n");
}

// The declared size ends inside a header field, while the bytes given go on beyond it. A read past
// the declared end would find data and succeed, so it is the guarded reader's range that catches
// it.
TEST(EdgeHeaderFields, AHeaderCutShortStopsThereEvenWhereTheTypeHasADecoder)
{
    struct Case {
        const char* pszWhat;
        std::string strBytes;
        int64_t nDeclared;
        uint32_t nHeader;
        const char* pszPayload;
        const char* pszStop;
    } cases[] = {
        {"mvhd of 6 bytes", Header(6, "mvhd") + U32(0) + Zeros(96), 6, 8, "",
         "stopped at offset 28: type runs past the box"},
        {"tkhd of a 64-bit size below its header", Header(1, "tkhd") + U64(12) + Zeros(84), 12, 16,
         "largesize=<missing>\n", "stopped at offset 32: largesize runs past the box"},
        {"uuid cut inside its usertype", Header(20, "uuid") + kTfxd + Zeros(20), 20, 24, "usertype=<missing>\n",
         "stopped at offset 32: usertype runs past the box"},
    };
    // The offsets in the messages are where the cut field starts, counted with the guard's 24
    // bytes: the type at 24 + 4 = 28, the largesize or usertype at 24 + 8 = 32. Of the 16 bytes of
    // usertype, a box of 20 leaves 12.
    for (const Case& c : cases) {
        DECODE_SETUP s;
        s.nDeclaredSize = c.nDeclared;
        s.nHeaderSize = c.nHeader;
        CDecoded d = Decode(c.strBytes, s);
        EXPECT_EQ(d.Payload(), c.pszPayload) << c.pszWhat;
        EXPECT_EQ(d.Stop(), c.pszStop) << c.pszWhat;
        EXPECT_TRUE(d.m_bInBounds) << c.pszWhat;
    }
}

// The name field fills 32 bytes whatever its count: one count byte and 31 characters. A count
// above 31 cannot fit, and such a name reads as empty rather than being cut to 31 letters.
TEST(EdgeEntryFields, TheCompressorNameTakesItsCountOnlyUpTo31)
{
    struct Case {
        int nCount;
        std::string strName;
    } cases[] = {
        {0, ""},
        {4, "abcd"},
        {31, "abcdefghijklmnopqrstuvwxyz01234"},
        {32, ""},
        {255, ""},
    };
    const std::string strLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (const Case& c : cases) {
        // All 31 letters are written for every count, so a decoder that ignored the count would
        // show too much text.
        std::string strName = U8((uint8_t)c.nCount) + strLetters.substr(0, 31);
        std::string strEntry = Box("zzzz", Zeros(6) + U16(1) + Zeros(16) + U16(176) + U16(144) + U32(0x480000) +
                                               U32(0x480000) + Zeros(4) + U16(1) + strName + U16(24) + U16(0xffff));
        // The code zzzz says nothing about the layout; the parent stsd and the handler vide are
        // what make this a visual entry.
        CDecoded d = Decode(strEntry, Below("stsd", "vide"));
        EXPECT_EQ(d.Value("compressorname"), c.strName) << c.nCount;
        ASSERT_NE(d.Field("compressorname"), nullptr) << c.nCount;
        EXPECT_EQ(d.Field("compressorname")->nOffset, kGuard + 50) << c.nCount;
        ASSERT_NE(d.Field("depth"), nullptr) << c.nCount;
        // The name starts at 50 and the depth at 50 + 32 = 82 in every case, so a bad count must
        // not move the fields behind the name.
        EXPECT_EQ(d.Field("depth")->nOffset, kGuard + 82) << c.nCount;
        EXPECT_EQ(d.Value("depth"), "24 (0x0018)") << c.nCount;
        EXPECT_EQ(d.Stop(), "") << c.nCount;
        EXPECT_TRUE(d.m_bInBounds) << c.nCount;
    }
}

TEST(EdgeFileTypeFields, ThirtyTwoBrandsAreWrittenOutAndMoreAreCounted)
{
    std::string strBrands, strShown;
    // Makes 33 different brands, from bA0x to bD2x, so a brand dropped or repeated shows in the
    // text. The expected text takes the first 32, joined by single spaces.
    for (int i = 0; i < 33; ++i) {
        std::string strBrand = "b" + std::string(1, (char)('A' + i / 10)) + std::string(1, (char)('0' + i % 10)) + "x";
        strBrands += strBrand;
        if (i < 32) strShown += (i ? " " : "") + strBrand;
    }
    CDecoded d32 = Decode(Box("ftyp", "isom" + U32(1) + strBrands.substr(0, 32 * 4)));
    EXPECT_EQ(d32.Value("compatible_brands"), strShown);
    EXPECT_EQ(d32.Stop(), "");
    CDecoded d33 = Decode(Box("ftyp", "isom" + U32(1) + strBrands));
    // The total in brackets counts all the brands, shown and unshown, and appears once there are
    // more than 32.
    EXPECT_EQ(d33.Value("compatible_brands"), strShown + " ... (33 in all)");
    EXPECT_EQ(d33.Stop(), "");
    // Two bytes more than 32 brands: the 33rd is missing.
    CDecoded dCut = Decode(Box("ftyp", "isom" + U32(1) + strBrands.substr(0, 32 * 4 + 2)));
    // The half brand is not counted as a 33rd: the list has no total behind it, and the cut entry
    // gets a field of its own, indexed from zero.
    EXPECT_EQ(dCut.Value("compatible_brands"), strShown);
    EXPECT_EQ(dCut.Value("compatible_brands[32]"), "<missing>");
}

// A packed code holds three letters of five bits, each the letter's place in the alphabet: 0x690f
// is 26, 8, 15, or zho. Codes below 0x0400 are Macintosh numbers, so 0x03ff and 0x0400 test both
// sides of that border. A letter value of 0 has no letter and shows as a question mark, and 0x7fff
// is a special value.
TEST(EdgeMediaHeaderFields, LanguagesPackedAndMacintoshCodes)
{
    struct Case {
        uint16_t nCode;
        const char* pszText;
    } cases[] = {
        {0x690f, "zho (0x690f)"},
        {0x6b5a, "zzz (0x6b5a)"},
        {0x0421, "aaa (0x0421)"},
        {0x55c4, "und (0x55c4)"},
        {0x0400, "a?? (0x0400)"},
        {0x7fff, "unspecified (0x7fff)"},
        {0, "English (Macintosh language code 0)"},
        {33, "Simplified Chinese (Macintosh language code 33)"},
        {0x03ff, "unknown (Macintosh language code 1023)"},
    };
    for (const Case& c : cases) {
        // A version 0 header has four 32-bit fields before the language, so the code sits right
        // after the duration.
        CDecoded d = Decode(FullBox("mdhd", 0, 0, U32(0) + U32(0) + U32(600) + U32(1200) + U16(c.nCode) + U16(0)),
                            Below("mdia"));
        EXPECT_EQ(d.Value("language"), c.pszText) << c.nCode;
    }
}

TEST(EdgeMovieFields, FixedPointValuesAreRoundedToSixDecimals)
{
    // 16.16 width 0x0001ffff is 1.99998474; height 0x0000000b is 0.00016785;
    // volume 8.8 0x0155 is 1.33203125; the matrix's w (2.30) 0x3fffffff is
    // 0.99999999907, which rounds to 1.
    std::string strMatrix = U32(0x00010000) + Zeros(12) + U32(0x00010000) + Zeros(12) + U32(0x3fffffff);
    CDecoded tkhd = Decode(FullBox("tkhd", 0, 1, Zeros(20) + Zeros(8) + U16(0) + U16(0) + U16(0x0155) + Zeros(2) +
                                                     strMatrix + U32(0x0001ffff) + U32(0x0000000b)),
                           Below("trak"));
    // 0x0155 is 341 / 256. Values lose their trailing zeros after rounding, which is why the
    // matrix shows plain 1 and 0 instead of six decimals.
    EXPECT_EQ(tkhd.Value("volume"), "1.332031");
    EXPECT_EQ(tkhd.Value("matrix"), "1 0 0 0 1 0 0 0 1");
    EXPECT_EQ(tkhd.Value("width"), "1.999985");
    EXPECT_EQ(tkhd.Value("height"), "0.000168");
    EXPECT_EQ(tkhd.Stop(), "");
    // Signed: rate -11/65536, volume -0.5.
    CDecoded mvhd = Decode(FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(600) + U32(0) + U32(0xfffffff5) + U16(0xff80) +
                                                     Zeros(10) + strMatrix + Zeros(24) + U32(2)),
                           Below("moov"));
    // 0xfffffff5 is -11 as a signed number, and -11 / 65536 is -0.00016785. 0xff80 is -128, and
    // -128 / 256 is -0.5. Read as unsigned, both would come out as large positive values.
    EXPECT_EQ(mvhd.Value("rate"), "-0.000168");
    EXPECT_EQ(mvhd.Value("volume"), "-0.5");
}

TEST(EdgeProtectionFields, ATrackEncryptionBoxReadsTheSameOutsideAProtectedTrack)
{
    // 0x19 carries two block counts, 1 in the upper four bits and 9 in the lower. The key ID is
    // one byte repeated sixteen times, easy to spot in the text.
    const std::string strTenc = FullBox("tenc", 1, 0, U8(0) + U8(0x19) + U8(1) + U8(8) + std::string(16, '\x5a'));
    const char* pszWant =
        "version=1\nflags=0x000000\ndefault_crypt_byte_block=1\ndefault_skip_byte_block=9\ndefault_isProtected=1\n"
        "default_Per_Sample_IV_Size=8\ndefault_KID=5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a\n";
    const std::string strProtected = Box("sinf", Box("frma", "avc1") + Box("schi", strTenc));
    // The same box is placed under a trak, directly under moov, and under the schi of a sinf. Its
    // fields must not depend on the parent or on the scan rules; in the last path the 1 picks
    // schi, which follows frma.
    for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
        EXPECT_EQ(NodePayload(Box("moov", Box("trak", strTenc)) + Box("free"), eRules, "/0/0/0", nullptr), pszWant);
        EXPECT_EQ(NodePayload(Box("moov", strTenc) + Box("free"), eRules, "/0/0", nullptr), pszWant);
        EXPECT_EQ(NodePayload(strProtected + Box("free"), eRules, "/0/1/0", nullptr), pszWant);
    }
}

// The long header moves the handler type from offset 16 to offset 24 of the hdlr. Code that
// assumed 8 header bytes would read other bytes as the handler, and the entry would lose its width
// and height.
TEST(EdgeEntryFields, AHandlerWithA64BitSizeStillNamesTheTracksEntries)
{
    // An entry of an unknown code reads as visual in a video track whose hdlr
    // has a 16-byte header, in the look-up of one node and in a walk.
    const std::string strHdlr = Header(1, "hdlr") + U64(41) + U32(0) + U32(0) + "vide" + Zeros(12) + "h";
    const std::string strEntry = Box("zzzz", Zeros(6) + U16(1) + Zeros(16) + U16(320) + U16(240) + Zeros(50));
    const std::string strFile =
        Box("moov", Box("trak", Box("mdia", strHdlr + Box("minf", Box("stbl", FullBox("stsd", 0, 0, U32(1) + strEntry)))))) +
        Box("free");
    std::string strHandler;
    // The path runs moov, trak, mdia, minf, stbl, stsd, entry; minf is child 1 because the hdlr
    // stands before it.
    std::string strPayload = NodePayload(strFile, EScanRules::Standard, "/0/0/0/1/0/0/0", &strHandler);
    EXPECT_EQ(strHandler, "vide");
    EXPECT_NE(strPayload.find("width=320\nheight=240\n"), std::string::npos) << strPayload;

    CMemoryByteSource source(strFile);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    CFieldBoxTrail trail(&source);
    std::string strWalked;
    WalkBoxTree(
        scan.pTree->GetRoot(),
        [&](const CBox* p, int nDepth, int32_t) {
            // The trail is given every box the walk visits, ahead of the type test, and not just
            // the entry. The handler comes from an hdlr met earlier in the walk, so skipping boxes
            // here could leave the entry without it.
            FIELD_BOX box = trail.Enter(p, nDepth);
            if (std::strncmp(p->GetType(), "zzzz", 4) == 0) strWalked = std::string(box.handler, 4);
        },
        [](const CBox*, int) {});
    // Also fails when the walk never meets the entry, since the text then stays empty.
    EXPECT_EQ(strWalked, "vide");
}

TEST(EdgeMetaFields, QuickTimesMetaHasNoVersionWhateverItsFirstBox)
{
    // The details read a meta box as the scan finds its children: QuickTime's
    // when a box begins at once, whatever its type.
    struct Case {
        const char* pszWhat;
        std::string strFile;
        const char* pszPath;
        const char* pszPayload;
    } cases[] = {
        {"QuickTime's, an hdlr first", Box("moov", Box("meta", Box("hdlr", Zeros(24)))) + Box("free"), "/0/0", ""},
        {"QuickTime's, an iTunes item first",
         Box("moov", Box("meta", Box("\xa9too", Box("data", U32(1) + U32(0) + "x")) + Box("hdlr", Zeros(24)))) +
             Box("free"),
         "/0/0", ""},
        {"QuickTime's, keys first",
         Box("moov", Box("meta", FullBox("keys", 0, 0, U32(0)) + Box("hdlr", Zeros(24)))) + Box("free"), "/0/0", ""},
        {"ISO's, flags not zero",
         Box("moov", Box("udta", FullBox("meta", 0, 0x20, FullBox("hdlr", 0, 0, U32(0) + "mdir" + Zeros(13))))) +
             Box("free"),
         "/0/0/0", "version=0\nflags=0x000020\n"},
    };
    // In the ISO case the flags make the first four bytes 0x00000020, which could pass for a box
    // size of 32 and would fit. The four bytes after it are the hdlr's own size, 33, and not a
    // type, so the layout must still be taken as ISO's.
    for (const Case& c : cases) {
        EXPECT_EQ(NodePayload(c.strFile, EScanRules::Standard, c.pszPath, nullptr), c.pszPayload) << c.pszWhat;
        // The scan's first child begins where the details' fields end.
        CMemoryByteSource source(c.strFile);
        SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
        const CBox* pMeta = scan.pTree->GetRoot()->FindByPath(c.pszPath);
        // An assertion that ends the test, because the next line uses both pointers.
        ASSERT_TRUE(pMeta && pMeta->GetFirstChild()) << c.pszWhat;
        // An empty expected payload means no version and flags, so the first child starts right
        // after the 8-byte header; otherwise those 4 bytes push it to 12. Scan and details must
        // agree on this, or the fields shown would overlap the first child or leave a gap before
        // it.
        EXPECT_EQ(pMeta->GetFirstChild()->GetOffset64() - pMeta->GetOffset64(), *c.pszPayload ? 12 : 8) << c.pszWhat;
    }
}
