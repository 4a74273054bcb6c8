// SPDX-License-Identifier: Apache-2.0
// The byte map's layout against the bytes: every box's inside tiled by its
// parts and children in file order, areas in their shares of the bytes, gaps
// and trailing bytes where they lie; runs of children too small to draw;
// hostile extents; and what the painter makes of it, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "document/BoxMap.h"
#include "document/ByteMap.h"
#include "document/ByteMapLayout.h"
#include "framework/ImageDC.h"
#include "framework/RecordingDC.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/TreeFixture.h"

namespace {

using fixture::AddBox;
using fixture::CTestTree;

// What lies inside one box: its parts and its children as reported.
struct PIECE {
    bool bChild;
    EBytePart ePart;
    int64_t nOffset, nBytes;
    CRect rc;
    int32_t nChildren;   // Dense
};

struct SEEN {
    BOXMAP_BOX box;
    CRect rcInside;
    std::vector<PIECE> pieces;
};

// Offsets and sizes of the boxes a layout reports, as the byte map cuts them.
int64_t EndOf(const CBox* p)
{
    int64_t nStart = p->GetParent() ? p->GetOffset64() : 0;
    int64_t nSize = std::max<int64_t>(p->GetSize64(), 0);
    return nSize > INT64_MAX - nStart ? INT64_MAX : nStart + nSize;
}

class CCollector final : public CBoxMapSink {
public:
    void OnBox(const BOXMAP_BOX& box) override
    {
        SEEN& s = m_seen[box.pBox];
        s.box = box;
        CRect rcStrip = ByteMapLabelStripOf(box);
        s.rcInside = CRect(box.rcBox.left + 1, rcStrip.IsRectEmpty() ? box.rcBox.top + 1 : rcStrip.bottom,
                           box.rcBox.right - 1, box.rcBox.bottom - 1);
        m_order.push_back(box.pBox);
        if (const CBox* pParent = box.pBox->GetParent(); pParent && m_seen.count(pParent)) {
            int64_t nStart = std::max<int64_t>(box.pBox->GetOffset64(), 0);
            m_seen[pParent].pieces.push_back({true, EBytePart::Payload, nStart, EndOf(box.pBox) - nStart, box.rcBox, 0});
        }
    }
    void OnPart(const BOXMAP_PART& part) override
    {
        m_seen[part.pBox].pieces.push_back({false, part.ePart, part.nOffset, part.nBytes, part.rc, part.nChildren});
        m_parts.push_back(part);
    }

    std::map<const CBox*, SEEN> m_seen;
    std::vector<const CBox*> m_order;
    std::vector<BOXMAP_PART> m_parts;
};

CRecordingDC::MeasureFn Label24x12()
{
    return [](const CString&) { return CSize(24, 12); };
}

CCollector LayOut(const CBox* pBox, const CRect& rc, const CRect* pVisible = nullptr)
{
    CRecordingDC dc(Label24x12());
    CCollector c;
    LayOutByteMap(&dc, pBox, rc, c, pVisible);
    return c;
}

int64_t Area(const CRect& rc) { return (int64_t)rc.Width() * rc.Height(); }

// A box of nSize bytes at nOffset, with a header of 8.
CBox* Place(CBox* pParent, const char* pszType, int64_t nOffset, int64_t nSize)
{
    CBox* p = AddBox(pParent, pszType);
    p->SetOffset64(nOffset);
    p->SetSize64(nSize);
    return p;
}

// root of 1000 bytes: A [0,100), a gap [100,150), B [150,700) with a payload
// of 8 before B1 [166,400), B2 [400,600) and 100 trailing bytes, C [700,1000).
struct CHandMade {
    CHandMade()
    {
        pRoot = tree.get();
        pRoot->SetSize64(1000);
        pA = Place(pRoot, "aaaa", 0, 100);
        pB = Place(pRoot, "bbbb", 150, 550);
        pB1 = Place(pB, "bb1 ", 166, 234);
        pB2 = Place(pB, "bb2 ", 400, 200);
        pC = Place(pRoot, "cccc", 700, 300);
    }
    CTestTree tree{"root"};
    CBox* pRoot;
    CBox *pA, *pB, *pB1, *pB2, *pC;
};

}  // namespace

TEST(ByteMap, PartsAndChildrenTileEachBoxInFileOrderByTheirBytes)
{
    CHandMade f;
    CCollector c = LayOut(f.pRoot, CRect(0, 0, 600, 400));
    ASSERT_EQ(c.m_order.size(), 6u);
    EXPECT_EQ(c.m_order[0], f.pRoot);
    for (const auto& [pBox, seen] : c.m_seen) {
        const std::vector<PIECE>& pieces = seen.pieces;
        ASSERT_FALSE(pieces.empty()) << pBox->GetType();
        int64_t nStart = pBox->GetParent() ? pBox->GetOffset64() : 0;
        int64_t nTotal = EndOf(pBox) - nStart;
        int64_t nArea = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const PIECE& p = pieces[i];
            // Contiguous, in file order, from the box's first byte to its last.
            EXPECT_EQ(p.nOffset, i == 0 ? nStart : pieces[i - 1].nOffset + pieces[i - 1].nBytes) << pBox->GetType();
            // Inside the box, and after the piece before it in reading order.
            CRect rcIn;
            EXPECT_TRUE(rcIn.IntersectRect(p.rc, seen.rcInside) && rcIn == p.rc) << pBox->GetType() << " " << i;
            if (i > 0) {
                const CRect& q = pieces[i - 1].rc;
                EXPECT_TRUE((p.rc.top == q.top && p.rc.left >= q.right) || p.rc.top >= q.bottom)
                    << pBox->GetType() << " " << i;
            }
            // Its area is its share of the bytes, to a pixel's row and column.
            double dExpected = (double)Area(seen.rcInside) * (double)p.nBytes / (double)nTotal;
            EXPECT_NEAR((double)Area(p.rc), dExpected, p.rc.Width() + p.rc.Height() + 1.0)
                << pBox->GetType() << " " << i;
            nArea += Area(p.rc);
        }
        EXPECT_EQ(pieces.back().nOffset + pieces.back().nBytes, EndOf(pBox));
        EXPECT_EQ(nArea, Area(seen.rcInside)) << pBox->GetType();
    }
    // Where each kind of part lies.
    auto kinds = [&](const CBox* p) {
        std::vector<std::pair<int, int64_t>> out;
        for (const PIECE& piece : c.m_seen[p].pieces) out.push_back({piece.bChild ? -1 : (int)piece.ePart, piece.nOffset});
        return out;
    };
    using K = std::vector<std::pair<int, int64_t>>;
    EXPECT_EQ(kinds(f.pRoot), (K{{-1, 0}, {(int)EBytePart::Gap, 100}, {-1, 150}, {-1, 700}}));
    EXPECT_EQ(kinds(f.pB), (K{{(int)EBytePart::Header, 150},
                              {(int)EBytePart::Payload, 158},
                              {-1, 166},
                              {-1, 400},
                              {(int)EBytePart::Trailing, 600}}));
    EXPECT_EQ(kinds(f.pA), (K{{(int)EBytePart::Header, 0}, {(int)EBytePart::Payload, 8}}));
}

// Scanned films: siblings in file order, more bytes more area, and each
// top-level box of at least 5 % of the file within 25 % of its share.
TEST(ByteMap, FilmsShareTheAreaByBytes)
{
    const std::string kDir = TESSERY_SAMPLES_DIR;
    for (const char* strName : {"/h264_aac.mp4", "/h264_aac_frag.mp4", "/iso/fragmented.mp4",
                                       "/iso/dash.mp4", "/diff/film.mp4", "/diff/film_faststart.mp4", "/hevc.mp4"}) {
        for (EScanRules eRules : {EScanRules::Own, EScanRules::Standard}) {
            CFileByteSource source;
            ASSERT_TRUE(source.Open((kDir + strName).c_str(), nullptr, INT64_MAX)) << strName;
            SCAN_RESULT scan = ScanFile(source, eRules);
            ASSERT_TRUE(scan.Succeeded()) << strName;
            const CBox* pRoot = scan.pTree->GetRoot();
            const CRect rc(0, 0, 1000, 700);
            CCollector c = LayOut(pRoot, rc);
            const double dFile = (double)pRoot->GetSize64();
            for (const auto& [pBox, seen] : c.m_seen) {
                const CBox* pPrev = nullptr;
                for (const CBox* k = pBox->GetFirstChild(); k; k = k->GetNextSibling()) {
                    if (!c.m_seen.count(k)) continue;
                    const CRect& r = c.m_seen[k].box.rcBox;
                    if (pPrev) {
                        const CRect& q = c.m_seen[pPrev].box.rcBox;
                        EXPECT_TRUE((r.top == q.top && r.left >= q.right) || r.top >= q.bottom) << strName;
                        if (k->GetSize64() >= 4 * pPrev->GetSize64()) {
                            EXPECT_GT(Area(r), Area(q)) << strName;
                        }
                        if (pPrev->GetSize64() >= 4 * k->GetSize64()) {
                            EXPECT_GT(Area(q), Area(r)) << strName;
                        }
                    }
                    pPrev = k;
                }
            }
            for (const CBox* k = pRoot->GetFirstChild(); k; k = k->GetNextSibling()) {
                double dShare = (double)k->GetSize64() / dFile;
                if (dShare < 0.05) continue;
                ASSERT_TRUE(c.m_seen.count(k)) << strName;
                double dArea = (double)Area(c.m_seen[k].box.rcBox) / (double)Area(rc);
                EXPECT_NEAR(dArea / dShare, 1.0, 0.25) << strName << " " << k->GetType();
            }
        }
    }
}

TEST(ByteMap, ChildrenTooSmallToDrawRunTogether)
{
    // 10,000 boxes of 8 bytes and one of 80,000 in the middle: the large one
    // is drawn, the others make Dense runs that hold all of them.
    CTestTree tree("root");
    CBox* pRoot = tree.get();
    int64_t nAt = 0;
    const CBox* pLarge = nullptr;
    for (int i = 0; i < 10001; ++i) {
        int64_t nSize = i == 5000 ? 80000 : 8;
        CBox* p = Place(pRoot, "free", nAt, nSize);
        if (i == 5000) pLarge = p;
        nAt += nSize;
    }
    pRoot->SetSize64(nAt);
    CCollector c = LayOut(pRoot, CRect(0, 0, 300, 200));
    ASSERT_EQ(c.m_order.size(), 2u);
    EXPECT_EQ(c.m_order[1], pLarge);
    int32_t nInRuns = 0;
    int64_t nArea = Area(c.m_seen[pLarge].box.rcBox);
    for (const BOXMAP_PART& part : c.m_parts) {
        if (part.pBox != pRoot) continue;
        ASSERT_EQ(part.ePart, EBytePart::Dense);
        EXPECT_GT(part.nChildren, 0);
        nInRuns += part.nChildren;
        nArea += Area(part.rc);
        // The run's children are the ones it names, and it holds their bytes.
        EXPECT_EQ(part.pFirstChild->GetOffset64(), part.nOffset);
    }
    EXPECT_EQ(nInRuns, 10000);
    EXPECT_EQ(nArea, Area(c.m_seen[pRoot].rcInside));
}

TEST(ByteMap, LabelsOnlyWhereTheyFit)
{
    CHandMade f;
    for (const CRect& rc : {CRect(0, 0, 600, 400), CRect(0, 0, 120, 60), CRect(0, 0, 30, 20)}) {
        CCollector c = LayOut(f.pRoot, rc);
        for (const auto& [pBox, seen] : c.m_seen) {
            const CRect& rcLabel = seen.box.rcLabel;
            if (rcLabel.IsRectEmpty()) {
                // With room for it the label would have been drawn.
                EXPECT_TRUE(seen.box.rcBox.Width() < 24 + kByteMapLabelIndent + 2 || seen.box.rcBox.Height() < 12 + 4)
                    << pBox->GetType();
                continue;
            }
            EXPECT_EQ(rcLabel.Width(), 24);
            EXPECT_EQ(rcLabel.Height(), 12);
            CRect rcIn;
            EXPECT_TRUE(rcIn.IntersectRect(rcLabel, ByteMapLabelStripOf(seen.box)) && rcIn == rcLabel);
            EXPECT_LT(rcLabel.right, seen.box.rcBox.right);
        }
    }
}

TEST(ByteMap, HostileExtentsStayInsideTheirParent)
{
    // Children that overlap, run past their parent, lie before it or past the
    // file, and sizes of no sense.
    CTestTree tree("root");
    CBox* pRoot = tree.get();
    pRoot->SetSize64(1000);
    CBox* pA = Place(pRoot, "aaaa", 0, 600);
    Place(pA, "in  ", 8, 400);
    Place(pA, "over", 200, 1000);       // overlaps the one before, past its parent
    Place(pA, "back", 4, 10);           // before its sibling
    Place(pA, "huge", 300, INT64_MAX);
    Place(pA, "neg ", 350, -5);
    Place(pRoot, "past", 2000, 100);    // past the file
    Place(pRoot, "tail", 600, INT64_MAX);
    CBox* pZero = Place(pRoot, "zero", 900, 0);
    pZero->SetHeaderSize(16);
    for (const CRect& rc : {CRect(0, 0, 500, 300), CRect(-100, -50, 400, 250), CRect(0, 0, 7, 7)}) {
        CCollector c = LayOut(pRoot, rc);
        for (const auto& [pBox, seen] : c.m_seen) {
            int64_t nArea = 0;
            for (const PIECE& p : seen.pieces) {
                CRect rcIn;
                EXPECT_TRUE(rcIn.IntersectRect(p.rc, seen.rcInside) && rcIn == p.rc) << pBox->GetType();
                if (!p.bChild) {
                    EXPECT_GT(p.nBytes, 0);
                }
                nArea += Area(p.rc);
            }
            // Nothing overlaps: the pieces' areas add up to no more than the inside.
            EXPECT_LE(nArea, Area(seen.rcInside)) << pBox->GetType();
        }
    }
}

TEST(ByteMap, ADeepFileCostsWhatShows)
{
    std::string strBytes;
    const int nDepth = 100000;
    for (int i = 0; i < nDepth; ++i) strBytes += fixture::Header((uint32_t)((nDepth - i) * 8), "nest");
    strBytes += fixture::Zeros(8);   // a box as long as the file is not listed
    CMemoryByteSource source(strBytes);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Own);
    ASSERT_TRUE(scan.Succeeded());
    CCollector c = LayOut(scan.pTree->GetRoot(), CRect(0, 0, 1600, 1000));
    EXPECT_GT(c.m_order.size(), 10u);
    EXPECT_LT(c.m_order.size(), 1000u);
}

TEST(ByteMap, WhatMissesTheVisibleRectangleIsLeftOut)
{
    CFileByteSource source;
    ASSERT_TRUE(source.Open(TESSERY_SAMPLES_DIR "/h264_aac_frag.mp4", nullptr, INT64_MAX));
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    const CBox* pRoot = scan.pTree->GetRoot();
    const CRect rc(0, 0, 800, 600);
    CCollector all = LayOut(pRoot, rc);
    for (const CRect& rcVisible : {CRect(0, 0, 800, 600), CRect(100, 50, 300, 90), CRect(400, 300, 401, 301)}) {
        CCollector some = LayOut(pRoot, rc, &rcVisible);
        std::vector<const CBox*> expected;
        for (const CBox* p : all.m_order) {
            CRect rcSeen;
            if (rcSeen.IntersectRect(all.m_seen[p].box.rcBox, rcVisible)) expected.push_back(p);
        }
        EXPECT_EQ(some.m_order, expected);
        for (const BOXMAP_PART& part : some.m_parts) {
            CRect rcSeen;
            EXPECT_TRUE(rcSeen.IntersectRect(part.rc, rcVisible));
        }
    }
}

// The painter: each kind of part in its colour, damage in red, marks in theirs.
TEST(ByteMap, PaintsEachPartInItsColour)
{
    CHandMade f;
    f.pC->SetDamage(EBoxDamage::PastParent);
    CImageDC dc(600, 400);
    CCollector c;
    {
        CRecordingDC rec;
        LayOutByteMap(&rec, f.pRoot, CRect(0, 0, 600, 400), c, nullptr);
    }
    BOXMAP_OPTIONS options;
    options.eKind = EBoxMapKind::Bytes;
    DrawBoxMap(&dc, f.pRoot, CRect(0, 0, 600, 400), options);
    for (const BOXMAP_PART& part : c.m_parts) {
        CPoint pt = part.rc.CenterPoint();
        EXPECT_EQ(dc.GetPixel(pt.x, pt.y), ByteMapPartColour(part.ePart)) << (int)part.ePart;
    }
    const CRect& rcC = c.m_seen[f.pC].box.rcBox;
    EXPECT_EQ(dc.GetPixel(rcC.left, rcC.CenterPoint().y), RGB(230, 0, 0));
    const CRect& rcA = c.m_seen[f.pA].box.rcBox;
    EXPECT_NE(dc.GetPixel(rcA.left, rcA.CenterPoint().y), RGB(230, 0, 0));

    // A mark handed down: B and all below it take its fill; the ring goes round B.
    struct CMarks final : CBoxMapMarks {
        const CBox* p;
        bool GetMark(const CBox* pBox, BOXMAP_MARK* pMark) const override
        {
            if (pBox != p) return false;
            pMark->crOutline = RGB(0, 0, 255);
            pMark->crFill = RGB(0, 200, 0);
            pMark->bInherited = true;
            pMark->bRing = true;
            return true;
        }
    } marks;
    marks.p = f.pB;
    options.pMarks = &marks;
    CImageDC dcMarked(600, 400);
    DrawBoxMap(&dcMarked, f.pRoot, CRect(0, 0, 600, 400), options);
    for (const BOXMAP_PART& part : c.m_parts) {
        CPoint pt = part.rc.CenterPoint();
        bool bBelowB = part.pBox == f.pB || part.pBox->GetParent() == f.pB;
        COLORREF crExpected = ByteMapPartColour(part.ePart);
        if (bBelowB && part.ePart == EBytePart::Payload) crExpected = RGB(0, 200, 0);
        if (bBelowB && part.ePart == EBytePart::Header) crExpected = RGB(0, 150, 0);
        EXPECT_EQ(dcMarked.GetPixel(pt.x, pt.y), crExpected) << (int)part.ePart;
    }
    const CRect& rcB = c.m_seen[f.pB].box.rcBox;
    EXPECT_EQ(dcMarked.GetPixel(rcB.left + 1, rcB.bottom - 2), RGB(0, 0, 255));
}
