// SPDX-License-Identifier: Apache-2.0
// The deepest box that holds a byte: asked in increasing order through one
// locator as from scratch, a box that runs past its parent holding only what
// its parent holds, the bytes of no box the root's.
#include <gtest/gtest.h>

#include <string>

#include "boxmodel/Box.h"
#include "boxmodel/find/BoxLocator.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/ParsedFile.h"

using namespace fixture;

namespace {
// Scanned by the standard's rules, which list a box past its parent or the file as declared.
struct CStandardScan {
    explicit CStandardScan(std::string str)
        : m_str(std::move(str)), m_source(m_str), m_scan(ScanFile(m_source, EScanRules::Standard)),
          m_pRoot(m_scan.pTree->GetRoot())
    {
    }
    std::string m_str;
    CMemoryByteSource m_source;
    SCAN_RESULT m_scan;
    const CBox* m_pRoot;
};
}  // namespace

TEST(BoxLocator, TheDeepestBoxHoldingEachByte)
{
    // ftyp 0..16, moov 16..64 holding mvhd 24..40 and trak 40..64 (its tkhd
    // 48..64); then a free box 64..72 whose stated size runs past the file's
    // end; nothing past 72 but the file's last bytes, which no box holds.
    std::string str = Box("ftyp", "isom" + U32(0)) + Box("moov", Box("mvhd", Zeros(8)) + Box("trak", Box("tkhd", Zeros(8)))) +
                      Header(100, "free");
    CStandardScan file(str + "tail");
    ASSERT_EQ(Shape(file.m_pRoot), "ftyp moov(mvhd trak(tkhd)) free");
    const struct {
        int64_t nOffset;
        const char* pszPath;
    } cases[] = {
        {0, "/0"}, {15, "/0"}, {16, "/1"}, {23, "/1"}, {24, "/1/0"}, {39, "/1/0"}, {40, "/1/1"},
        {47, "/1/1"}, {48, "/1/1/0"}, {63, "/1/1/0"}, {64, "/2"}, {75, "/2"}, {163, "/2"}, {164, ""},
        {-1, ""},
    };
    // Fresh for each offset, and one locator for them all in order.
    CBoxLocator ordered(file.m_pRoot);
    for (const auto& c : cases) {
        CBoxLocator fresh(file.m_pRoot);
        const CBox* p = fresh.Locate(c.nOffset);
        ASSERT_NE(p, nullptr) << c.nOffset;
        EXPECT_EQ(p->GetPath(), c.pszPath) << c.nOffset;
        if (c.nOffset >= 0) {
            EXPECT_EQ(ordered.Locate(c.nOffset), p) << c.nOffset;
        }
    }
    // Going back starts again from the root.
    EXPECT_EQ(ordered.Locate(30)->GetPath(), "/1/0");
    EXPECT_EQ(ordered.Locate(50)->GetPath(), "/1/1/0");
    CBoxLocator none(nullptr);
    EXPECT_EQ(none.Locate(0), nullptr);
}

TEST(BoxLocator, ABoxPastItsParentHoldsOnlyWhatItsParentHolds)
{
    // moov 0..24 holds a child that says 100 bytes; a free box follows at 24.
    std::string str = Box("moov", Header(100, "free") + Zeros(8)) + Box("free", Zeros(8));
    CStandardScan file(str);
    ASSERT_EQ(Shape(file.m_pRoot), "moov(free) free");
    CBoxLocator locator(file.m_pRoot);
    EXPECT_EQ(locator.Locate(8)->GetPath(), "/0/0");
    EXPECT_EQ(locator.Locate(23)->GetPath(), "/0/0");
    EXPECT_EQ(locator.Locate(24)->GetPath(), "/1");
    EXPECT_EQ(locator.Locate(39)->GetPath(), "/1");
}

TEST(BoxLocator, EveryByteOfAWideLevelInOneWalk)
{
    // 5000 boxes side by side, every byte asked for in order.
    std::string str;
    for (int i = 0; i < 5000; ++i) str += Box("free", std::string(i % 7, 'x'));
    CParsedBytes file(str);
    CBoxLocator locator(file.m_pRoot);
    int64_t nAt = 0;
    int nBad = 0;
    for (const CBox* c = file.m_pRoot->GetFirstChild(); c; c = c->GetNextSibling())
        for (int64_t n = 0; n < c->GetSize64(); ++n, ++nAt)
            if (locator.Locate(nAt) != c) ++nBad;
    EXPECT_EQ(nAt, (int64_t)str.size());
    EXPECT_EQ(nBad, 0);
}
