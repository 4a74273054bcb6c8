// SPDX-License-Identifier: Apache-2.0
// The standard rules: crafted edge files with their trees written out here,
// and real files made by ffmpeg against reference trees from another parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boxmodel/Box.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "boxmodel/BoxDamage.h"
#include "boxmodel/BoxPath.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/UuidBox.h"
#include "tests/boxmodel/StandardFixture.h"

using namespace fixture;

// Checks how the standard rules turn bytes into a tree of boxes, and what they keep when sizes are
// wrong. Crafted bytes go through CStandardTree and are compared as a compact shape text, as
// damage texts or as single sizes and offsets; sample files are compared line by line with stored
// reference listings. Sparse files of 3 and 5 GiB go through ScanFile, first under the own rules
// and then under the standard ones. Each tree is built afresh from its bytes, so the cases share
// no scan state.
TEST(StandardScan, EdgeFiles)
{
    const std::string ftypIso = Box("ftyp", "isom" + U32(0) + "isom");
    const std::string ftypQt = Box("ftyp", "qt  " + U32(0) + "qt  ");
    struct Case {
        const char* pszName;
        // The whole file. Box works out its own size, so a wrong size has to be written with
        // Header. The first case declares 32: 8 bytes of header, 8 of 64-bit size and 16 of
        // payload.
        std::string strBytes;
        // The expected tree without its root: spaces part siblings, brackets hold children, and
        // damage follows the type after '!'. In moov(mvhd trak!past(tkhd mdia!past(mdhd))) free,
        // trak and mdia claim more than moov holds, yet their children are kept and free is still
        // found.
        const char* pszShape;
    } cases[] = {
        {"64-bit size", Header(1, "mdat") + U64(32) + Zeros(16) + Box("free"), "mdat free"},
        {"size 0 at the top runs to the end", ftypIso + Header(0, "mdat") + Box("moov") + Zeros(9), "ftyp mdat"},
        {"size 0 inside a container is damage, its bytes up to the parent's end looked into",
         Box("moov", Box("mvhd", Zeros(4)) + Header(0, "trak") + Box("tkhd", Zeros(4))) + Box("free"),
         "moov(mvhd trak!zero(tkhd)) free"},
        {"size 0 in a leaf inside a container", Box("moov", Box("udta", Header(0, "free") + Box("skip"))) + Box("free"),
         "moov(udta(free!zero)) free"},
        {"extended type", Box("uuid", std::string(16, 'x') + Box("moov")) + Box("free"), "uuid free"},
        {"ISO meta is a full box",
         Box("moov", Box("udta", FullBox("meta", 0, 0, Handler("mdir") +
                                                         Box("ilst", Box("\xa9nam", Box("data", U32(1) + "ab")))))),
         "moov(udta(meta(hdlr ilst(\\xa9nam(data)))))"},
        {"QuickTime meta has no version",
         Box("moov", Box("meta", Box("hdlr", Zeros(24)) + Box("keys", Zeros(8)) + Box("ilst"))),
         "moov(meta(hdlr keys ilst))"},
        {"visual entry with its boxes",
         ftypIso + Box("moov", Track("vide", Entry("avc1", Visual(), Box("avcC", Zeros(7)) + Box("pasp", Zeros(8)) +
                                                                          Box("btrt", Zeros(12))))),
         "ftyp moov(trak(mdia(hdlr minf(stbl(stsd(avc1(avcC pasp btrt)))))))"},
        {"an unknown code is read by the track's handler",
         Box("moov", Track("vide", Entry("zzzz", Visual(), Box("colr", Zeros(4))))),
         "moov(trak(mdia(hdlr minf(stbl(stsd(zzzz(colr)))))))"},
        {"an unknown code of an unknown handler is a leaf",
         Box("moov", Track("text", Entry("zzzz", Visual(), Box("colr", Zeros(4))))),
         "moov(trak(mdia(hdlr minf(stbl(stsd(zzzz))))))"},
        {"ISO audio entry",
         ftypIso + Box("moov", Track("soun", Entry("mp4a", Audio(0), Box("esds", Zeros(4)) + Box("btrt", Zeros(12))))),
         "ftyp moov(trak(mdia(hdlr minf(stbl(stsd(mp4a(esds btrt)))))))"},
        {"QuickTime sound description version 1",
         ftypQt + Box("moov", Track("soun", Entry("mp4a", Audio(1) + Zeros(16),
                                                  Box("wave", Box("frma", "mp4a") + Box("esds", Zeros(4))) +
                                                      Box("chan", Zeros(12))))),
         "ftyp moov(trak(mdia(hdlr minf(stbl(stsd(mp4a(wave(frma esds) chan)))))))"},
        {"QuickTime sound description version 2",
         ftypQt + Box("moov", Track("soun", Entry("lpcm", Audio(2) + Zeros(36), Box("chan", Zeros(12))))),
         "ftyp moov(trak(mdia(hdlr minf(stbl(stsd(lpcm(chan)))))))"},
        {"QuickTime's 'raw ' in a sound track is sound, its boxes after the version 1 fields",
         ftypQt + Box("moov", Track("soun", Entry("raw ", Audio(1) + Zeros(16), Box("chan", Zeros(12))))),
         "ftyp moov(trak(mdia(hdlr minf(stbl(stsd(raw (chan)))))))"},
        {"a known code decides where no handler does",
         Box("moov", Track("pict", Entry("mjp2", Visual(), Box("jp2h", Zeros(4)) + Box("colr", Zeros(4))))),
         "moov(trak(mdia(hdlr minf(stbl(stsd(mjp2(jp2h colr)))))))"},
        {"data references after their count",
         Box("dinf", FullBox("dref", 0, 0, U32(2) + FullBox("url ", 0, 1) + FullBox("urn ", 0, 0, "n\0"))),
         "dinf(dref(url  urn ))"},
        {"item information by version",
         Box("meta", Zeros(4) + FullBox("iinf", 0, 0, U16(1) + FullBox("infe", 2, 0, Zeros(8))) +
                         FullBox("iinf", 1, 0, U32(1) + FullBox("infe", 2, 0, Zeros(8)))),
         "meta(iinf(infe) iinf(infe))"},
        {"a box past its parent ends that level only",
         Box("moov", Box("mvhd", Zeros(4)) + Header(100, "trak") + Zeros(8)) + Box("free"),
         "moov(mvhd trak!past(\\x00\\x00\\x00\\x00!zero)) free"},
        {"a box past its parent is looked into as far as the parent's bytes go",
         Box("moov", Box("mvhd", Zeros(4)) + Header(100, "trak") + Box("tkhd", Zeros(4)) + Header(50, "mdia") +
                         Box("mdhd")) + Box("free"),
         "moov(mvhd trak!past(tkhd mdia!past(mdhd))) free"},
        {"a film cut inside its moov keeps its header and whole tracks",
         Box("ftyp", "isom" + U32(0)) + Header(200, "moov") + Box("mvhd", Zeros(4)) + Box("trak", Box("tkhd")) +
             Header(80, "trak") + Box("tkhd") + Header(40, "mdia") + Box("mdhd", Zeros(4)),
         "ftyp moov!past(mvhd trak(tkhd) trak!past(tkhd mdia!past(mdhd)))"},
        {"a leaf past its parent stays closed", Box("moov", Header(100, "mdat") + Box("free")), "moov(mdat!past)"},
        {"a box smaller than its header ends that level only",
         Box("moov", Box("mvhd", Zeros(4)) + Header(4, "free") + Box("skip")) + Box("free"),
         "moov(mvhd free!small) free"},
        {"a 64-bit size smaller than its header", Box("free") + Header(1, "mdat") + U64(9) + Zeros(8),
         "free mdat!small"},
        {"trailing bytes too few for a header are no box", Box("moov", Box("mvhd") + Zeros(5)) + Zeros(7),
         "moov(mvhd)"},
        {"a zero byte inside a type is shown", Box(std::string("a\0bc", 4)), "a\\x00bc"},
        {"payloads of leaves are never read for boxes",
         Box("mdat", Box("moov", Box("trak"))) + Box("trun", Zeros(4) + Box("free")) +
             Box("stss", Zeros(8) + Box("free")),
         "mdat trun stss"},
    };
    for (const Case& c : cases) {
        CStandardTree tree(c.strBytes);
        EXPECT_EQ(StandardShape(tree.m_pRoot), c.pszShape) << c.pszName;
        // The scan's own count must equal the boxes linked below the root. Damaged boxes count,
        // stray bytes do not: moov(mvhd) with seven zeros after it counts 2.
        EXPECT_EQ(tree.m_nCount, CountDescendants(tree.m_pRoot)) << c.pszName;
    }
}

TEST(StandardScan, PlacesAndWhatIsWrong)
{
    // Header sizes, the extended type, a resolved size 0, and the damage in words.
    std::string ext = "0123456789abcdef";
    // mdat takes 16 + 24 = 40 bytes, uuid 8 + 16 + 2 = 26 and so ends at 66, and free, of size 0,
    // gets the 8 + 4 + 8 = 20 bytes left. The skip header is payload of free, not a fourth box.
    CStandardTree tree(Header(1, "mdat") + U64(40) + Zeros(24) + Box("uuid", ext + "xy") + Header(0, "free") +
                       Zeros(4) + Header(9, "skip"));
    const CBox* pMdat = tree.m_pRoot->FindByPath("/0");
    const CBox* pUuid = tree.m_pRoot->FindByPath("/1");
    const CBox* pFree = tree.m_pRoot->FindByPath("/2");
    ASSERT_TRUE(pMdat && pUuid && pFree);
    EXPECT_EQ(pMdat->GetHeaderSize(), 16);
    EXPECT_EQ(pMdat->GetSize64(), 40);
    EXPECT_EQ(pUuid->GetOffset64(), 40);
    // The extended type belongs to the header, so only the last two bytes, xy, are payload.
    EXPECT_EQ(pUuid->GetHeaderSize(), 24);
    ASSERT_NE(dynamic_cast<const CUuidBox*>(pUuid), nullptr);
    EXPECT_EQ(std::string((const char*)dynamic_cast<const CUuidBox*>(pUuid)->GetExtendedType(), 16), ext);
    EXPECT_EQ(pFree->GetSize64(), 20);   // to the end of the file, the skip header inside it
    // Size 0 is allowed for the last top-level box, so it is resolved without damage; the same
    // size inside udta further down is reported.
    EXPECT_EQ(pFree->GetDamage(), EBoxDamage::None);

    // trak has moov's whole payload of 16 bytes and claims 1234 + 16, which leaves 1,234 beyond
    // moov.
    CStandardTree broken(Box("moov", Header(1234 + 16, "trak") + Zeros(8)) + Header(4, "free"));
    const CBox* pTrak = broken.m_pRoot->FindByPath("/0/0");
    ASSERT_NE(pTrak, nullptr);
    EXPECT_EQ(DescribeDamage(pTrak), "runs 1,234 bytes past its parent");
    EXPECT_EQ(DescribeDamage(broken.m_pRoot->FindByPath("/1")), "its size 4 is smaller than its 8-byte header");
    // Damage stays with the box that has it: moov's own size is right, so its text is empty
    // although its child overruns.
    EXPECT_EQ(DescribeDamage(broken.m_pRoot->FindByPath("/0")), "");

    // Inside a parent that runs past the file, how far past the file.
    CStandardTree cut(Header(300, "moov") + Box("mvhd") + Header(100, "trak") + Box("tkhd") + Zeros(2));
    ASSERT_EQ(StandardShape(cut.m_pRoot), "moov!past(mvhd trak!past(tkhd))");
    // The file is 8 + 8 + 8 + 8 + 2 = 34 bytes, and 300 - 34 = 266.
    EXPECT_EQ(DescribeDamage(cut.m_pRoot->FindByPath("/0")), "runs 266 bytes past its parent");
    // trak starts at 16 and claims to reach 116. That would fit moov's claimed 300, so the number
    // is taken from the file's end: 116 - 34 = 82.
    EXPECT_EQ(DescribeDamage(cut.m_pRoot->FindByPath("/0/1")), "runs 82 bytes past its parent");
    CStandardTree zero(Box("moov", Box("udta", Header(0, "free") + Zeros(4))));
    EXPECT_EQ(DescribeDamage(zero.m_pRoot->FindByPath("/0/0/0")),
              "its size 0 is allowed only for the last box at the top level");
    // The size is still resolved, to the end of udta: 8 bytes of header and the 4 zeros.
    EXPECT_EQ(zero.m_pRoot->FindByPath("/0/0/0")->GetSize64(), 12);
}

// Going over all ancestors again for each box would take about 200 million steps here, 20,000 *
// 20,000 / 2.
TEST(StandardScan, ChainsOfBoxesPastTheirParentsScanInTimeThatFollowsTheirCount)
{
    // Each moov claims far more than the file: every one is looked into, and
    // the depth the damage text walks for its number is bounded.
    std::string strChain;
    const int nDepth = 20000;
    // Each header starts 8 bytes after the one before and claims the same size, so every box below
    // the first also ends 8 bytes past its parent's claimed end.
    for (int i = 0; i < nDepth; ++i) strChain += Header(0x7FFFFFF0, "moov");
    CStandardTree tree(strChain);
    EXPECT_EQ(tree.m_nCount, nDepth);
    const CBox* p = tree.m_pRoot->GetFirstChild();
    int n = 0;
    std::string strTexts;
    // Goes down one box a level; strTexts is overwritten each time and ends up with the deepest
    // box's text.
    for (; p; p = p->GetFirstChild(), ++n) strTexts = DescribeDamage(p);
    EXPECT_EQ(n, nDepth);
    // At this depth the walk for the number meets its bound, and the text does without one.
    EXPECT_EQ(strTexts, "runs past its parent");
    // This box starts at 8 and the file ends at 8 * nDepth, so it overruns by 8 + 0x7FFFFFF0 -
    // 160,000 = 2,147,323,640 bytes.
    EXPECT_EQ(DescribeDamage(tree.m_pRoot->FindByPath("/0/0")), "runs " + FormatThousands(0x7FFFFFF0 - 8 * (nDepth - 1)) + " bytes past its parent");
}

TEST(StandardScan, LargeSizesAreKeptAsDeclared)
{
    // The exact value for the outputs; INT64_MAX at most for the extent the
    // scan and the layout work with. Each runs past the file: damaged, last.
    struct Case {
        uint64_t nDeclared;
        // Equal to nDeclared up to INT64_MAX and held there beyond it: (1 << 47) + 5 is unchanged,
        // (1 << 63) + 7 becomes INT64_MAX.
        int64_t nExtent;
    } cases[] = {
        {((uint64_t)1 << 47) + 5, ((int64_t)1 << 47) + 5},
        {(uint64_t)INT64_MAX, INT64_MAX},
        {(uint64_t)1 << 63, INT64_MAX},
        {((uint64_t)1 << 63) + 7, INT64_MAX},
        {UINT64_MAX, INT64_MAX},
    };
    for (const Case& c : cases) {
        // moov holds 24 bytes of mdat and ends at 32. free is looked for there and not at mdat's
        // claimed end, so the huge sizes do not touch its offset.
        CStandardTree tree(Box("moov", Header(1, "mdat") + U64(c.nDeclared) + Zeros(8)) + Box("free"));
        const CBox* pMdat = tree.m_pRoot->FindByPath("/0/0");
        ASSERT_NE(pMdat, nullptr) << c.nDeclared;
        EXPECT_EQ(pMdat->GetDeclaredSize(), c.nDeclared);
        EXPECT_EQ(pMdat->GetSize64(), c.nExtent) << c.nDeclared;
        // The 32-bit getter stops at its own limit; even the smallest value here, just over 2^47,
        // is beyond it.
        EXPECT_EQ(pMdat->GetSize(), INT32_MAX);
        EXPECT_EQ(pMdat->GetDamage(), EBoxDamage::PastParent);
        EXPECT_EQ(StandardShape(tree.m_pRoot), "moov(mdat!past) free");
        // A size that fits is the same both ways.
        EXPECT_EQ(tree.m_pRoot->FindByPath("/1")->GetDeclaredSize(), 8u);
    }
}

TEST(StandardScan, RealFilesMatchTheReferenceTrees)
{
    // Each sample needs a listing in standard_reference under its bare file name, so two samples
    // of one name in different folders would share a listing.
    const char* const names[] = {"iso/fragmented.mp4",   "iso/dash.mp4",       "iso/smooth.ismv",
                                 "iso/quicktime_aac.mov", "iso/quicktime_pcm.mov", "iso/itunes.m4a",
                                 "iso/dash_overwritten.mp4", "h263_amr.3gp",   "h263_aac.3gp",
                                 "mpeg4_aac.mp4",       "iso/hint.mp4",          "iso/mov_text.mp4",
                                 "iso/ttml.mp4",        "iso/timecode.mov",      "iso/chapters.m4a",
                                 "iso/keys.mov",        "iso/codecs.mp4",        "iso/still.avif",
                                 "iso/alpha_thumb.heic"};
    for (const char* pszName : names) {
        std::string strPath = std::string(TESSERY_SAMPLES_DIR) + "/" + pszName;
        std::ifstream in(strPath, std::ios::binary);
        ASSERT_TRUE(in) << strPath;
        // The extra brackets round the first iterator keep this from being read as a function
        // declaration.
        std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CStandardTree tree(strBytes);
        std::string strOurs;
        CBoxPathText path;
        WalkBoxTree(
            tree.m_pRoot,
            [&](const CBox* p, int nDepth, int32_t nIndex) {
                // Called for the root too, before the root is left out, so the path text follows
                // the walk from its first box.
                const std::string strBoxPath(path.Enter(nDepth, nIndex));
                if (nDepth == 0) return;
                std::string strType;
                for (int i = 0; i < 4; ++i) {
                    // Unsigned, so that 0xA9 prints as \xa9; a negative char widened to int would
                    // print eight hex digits and be cut by buf.
                    unsigned char b = (unsigned char)p->GetTypeBytes()[i];
                    char buf[8];
                    std::snprintf(buf, sizeof buf, b >= 0x20 && b < 0x7F ? "%c" : "\\x%02x", b);
                    strType += buf;
                }
                strOurs += strBoxPath + "\t" + strType + "\t" + std::to_string(p->GetOffset64()) + "\t" +
                           std::to_string(p->GetSize64()) + "\n";
            },
            [](const CBox*, int) {});
        // iso/dash.mp4 becomes dash.mp4. Without a slash rfind gives npos, and npos + 1 wraps to
        // 0, which keeps the whole name.
        std::string strBase = std::string(pszName).substr(std::string(pszName).rfind('/') + 1);
        std::ifstream ref(std::string(TESSERY_TEST_DIR) + "/standard_reference/" + strBase + ".tsv");
        ASSERT_TRUE(ref) << strBase;
        std::string strExpected, strLine;
        while (std::getline(ref, strLine)) {
            if (strLine.empty() || strLine[0] == '#') continue;
            // The fourth column ends the line; a fifth (+) says where the entry comes from.
            size_t nTabs = 0, i = 0;
            // Stops just past the fourth tab. With the columns /0, ftyp, 0, 20 and +, that tab is
            // at position 12, i ends at 13, and substr(0, 12) keeps four columns; a line with
            // three tabs is taken whole.
            for (; i < strLine.size() && nTabs < 4; ++i)
                if (strLine[i] == '\t') ++nTabs;
            strExpected += (nTabs == 4 ? strLine.substr(0, i - 1) : strLine) + "\n";
        }
        // Whole texts are compared, so the listing has to follow the order in which the walk
        // enters the boxes.
        EXPECT_EQ(strOurs, strExpected) << pszName;
    }
}

namespace {

// A sparse file of nLength bytes: ftyp, an mdat with a 64-bit size over
// almost all of it (no disk space used), and a moov at the end.
std::string WriteSparseFilm(int64_t nLength)
{
    // An array, because mkstemp writes the chosen name over the six X characters.
    char szName[] = "/tmp/tessery-sparse-XXXXXX";
    int fd = mkstemp(szName);
    std::string strMoov = Box("moov", FullBox("mvhd", 0, 0, Zeros(96)) + Box("trak", FullBox("tkhd", 0, 3, Zeros(80))));
    std::string strHead = Box("ftyp", "isom" + U32(0) + "isom") + Header(1, "mdat");
    // strHead is 28 bytes here. Its last 8 are the start of mdat's own header and are added back;
    // the 64-bit size, appended next, lies inside the mdat as well. The mdat thus runs from 20 up
    // to the moov.
    int64_t nMdat = nLength - (int64_t)strHead.size() + 8 - (int64_t)strMoov.size();
    strHead += U64((uint64_t)nMdat);
    // Only the two ends are written; the gap between them reads as zeros.
    if (fd >= 0) {
        (void)!pwrite(fd, strHead.data(), strHead.size(), 0);
        (void)!pwrite(fd, strMoov.data(), strMoov.size(), (off_t)(nLength - (int64_t)strMoov.size()));
        close(fd);
    }
    return szName;
}

}  // namespace

TEST(StandardScan, FilmsPastBoth32BitRangesReadOnlyTheirHeaders)
{
    // 3 GiB is past the signed 32-bit range but inside the unsigned one, 5 GiB is past both. The
    // casts come before the shifts, which would overflow an int.
    for (int64_t nLength : {(int64_t)3 << 30, (int64_t)5 << 30}) {
        std::string strPath = WriteSparseFilm(nLength);
        CFileByteSource source;
        std::string strError;
        // The viewer's own rules refuse it; the standard ones read it.
        EXPECT_FALSE(source.Open(strPath, &strError));
        EXPECT_EQ(source.GetProblem(), CFileByteSource::TooLarge);
        ASSERT_TRUE(source.Open(strPath, &strError, INT64_MAX)) << strError;
        // Opening with a higher limit does not loosen the own rules: ScanFile refuses by itself
        // and gives no tree.
        SCAN_RESULT own = ScanFile(source, EScanRules::Own);
        EXPECT_EQ(own.eFailure, EScanFailure::TooLarge);
        EXPECT_EQ(own.nLength, nLength);
        EXPECT_EQ(own.nLimit, INT32_MAX);
        EXPECT_EQ(own.pTree, nullptr);
        // Has to come before the standard scan, which reads from the same source.
        EXPECT_EQ(source.GetBytesRead(), 0);
        SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
        ASSERT_TRUE(scan.Succeeded());
        const CBox* pRoot = scan.pTree->GetRoot();
        EXPECT_EQ(StandardShape(pRoot), "ftyp mdat moov(mvhd trak(tkhd))");
        const CBox* pMoov = pRoot->FindByPath("/2");
        ASSERT_NE(pMoov, nullptr);
        EXPECT_EQ(pMoov->GetOffset64() + pMoov->GetSize64(), nLength);
        // The mdat starts at 20, right after ftyp, and ends where the moov starts.
        EXPECT_EQ(pRoot->FindByPath("/1")->GetSize64(), pMoov->GetOffset64() - 20);
        // The mdat is passed over by its size, so under 64 KiB is read even of 5 GiB.
        EXPECT_LT(source.GetBytesRead(), 64 * 1024);
        std::remove(strPath.c_str());
    }
}
