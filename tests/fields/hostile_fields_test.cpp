// SPDX-License-Identifier: Apache-2.0
// Hostile input for every decoder: boxes cut at every length (by their size
// and by the end of the file) and spoiled at random decode without reading
// outside the box, stop where they run out and keep their output small.
#include <random>
#include <set>

#include "tests/fields/CraftedBoxes.h"

using namespace fixture;

namespace {

// A decoder shows a few dozen fields of any box at most.
constexpr size_t kMaxFields = 200;

DECODE_SETUP SetupOf(const CRAFTED_BOX& c)
{
    return Below(c.pszParent, c.pszHandler);
}

// What holds for any result: reads in bounds, a missing field comes with a
// stop text, the stop lies inside the box, and the output stays small.
void ExpectSound(const CDecoded& d, int64_t nBoxSize, const std::string& strWhat)
{
    EXPECT_TRUE(d.m_bInBounds) << strWhat;
    EXPECT_LE(d.m_result.arrFields.size(), kMaxFields) << strWhat;
    bool bMissing = false;
    for (const BOX_FIELD& f : d.m_result.arrFields) bMissing |= f.bMissing;
    if (bMissing) {
        EXPECT_NE(d.Stop(), "") << strWhat;
    }
    if (!d.Stop().empty()) {
        EXPECT_GE(d.m_result.nStopOffset, kGuard) << strWhat;
        EXPECT_LE(d.m_result.nStopOffset, kGuard + nBoxSize) << strWhat;
    }
}

std::string Name(const CRAFTED_BOX& c)
{
    return c.strBox.substr(4, 4) + " below " + c.pszParent;
}

}  // namespace

TEST(HostileFields, EveryCraftedBoxDecodesWhole)
{
    std::set<std::string> types;
    for (const CRAFTED_BOX& c : CraftedBoxes()) {
        CDecoded d = Decode(c.strBox, SetupOf(c));
        EXPECT_EQ(d.Stop(), "") << Name(c);
        ExpectSound(d, (int64_t)c.strBox.size(), Name(c));
        std::string strType = c.strBox.substr(4, 4);
        bool bSizeOnly = strType == "free" || strType == "skip" || strType == "mdat";
        if (!bSizeOnly) {
            EXPECT_NE(d.Payload(), "") << Name(c);
        }
        types.insert(strType);
    }
    // The types the details must cover, each among the crafted boxes.
    for (const char* pszType :
         {"ftyp", "styp", "mvhd", "tkhd", "mdhd", "hdlr", "vmhd", "smhd", "dref", "url ", "urn ", "stsd", "avc1", "mp4a",
          "avcC", "hvcC", "esds", "pasp", "btrt", "colr", "stts", "ctts", "stss", "stsc", "stsz", "stz2", "stco", "co64",
          "elst", "mehd", "trex", "mfhd", "tfhd", "tfdt", "trun", "sidx", "emsg", "pssh", "tenc", "saiz", "saio", "senc",
          "sgpd", "sbgp", "iods", "data", "uuid", "s263", "d263", "samr", "damr", "free", "skip", "mdat"})
        EXPECT_EQ(types.count(pszType), 1u) << pszType;
}

TEST(HostileFields, CutAtEveryLength)
{
    for (const CRAFTED_BOX& c : CraftedBoxes()) {
        const int64_t nSize = (int64_t)c.strBox.size();
        for (int64_t n = 0; n < nSize; ++n) {
            // The box described shorter than it is ...
            DECODE_SETUP shorter = SetupOf(c);
            shorter.nDeclaredSize = n;
            ExpectSound(Decode(c.strBox, shorter), n, Name(c) + " size " + std::to_string(n));
            // ... and the file ending inside it.
            DECODE_SETUP cut = SetupOf(c);
            cut.nFileCut = n;
            CDecoded d = Decode(c.strBox, cut);
            ExpectSound(d, nSize, Name(c) + " file cut at " + std::to_string(n));
            if (n < 8) {
                EXPECT_NE(d.Stop(), "") << Name(c) << " " << n;
            }
        }
    }
}

TEST(HostileFields, SpoiledBytes)
{
    std::mt19937 rng(20240601);
    for (const CRAFTED_BOX& c : CraftedBoxes()) {
        for (int nRound = 0; nRound < 300; ++nRound) {
            std::string s = c.strBox;
            // Spoil a few bytes of the payload, often to 0xff or 0x80 (counts,
            // lengths and flags at their largest).
            int nSpoils = 1 + (int)(rng() % 4);
            for (int i = 0; i < nSpoils && s.size() > 8; ++i) {
                size_t nAt = 8 + rng() % (s.size() - 8);
                uint32_t r = rng() % 4;
                s[nAt] = r == 0 ? '\xff' : r == 1 ? '\x80' : r == 2 ? '\0' : (char)rng();
            }
            ExpectSound(Decode(s, SetupOf(c)), (int64_t)s.size(), Name(c) + " round " + std::to_string(nRound));
        }
    }
}

TEST(HostileFields, AnyTypeUnderAnyParentStaysInBounds)
{
    // Every payload read as every decoder: layouts that do not match.
    std::vector<CRAFTED_BOX> arr = CraftedBoxes();
    for (const CRAFTED_BOX& a : arr) {
        for (const CRAFTED_BOX& b : arr) {
            std::string s = a.strBox.substr(0, 4) + b.strBox.substr(4, 4) + a.strBox.substr(8);
            ExpectSound(Decode(s, SetupOf(b)), (int64_t)s.size(), Name(b) + " with the payload of " + Name(a));
        }
    }
}
