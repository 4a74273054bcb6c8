// SPDX-License-Identifier: Apache-2.0
// What lies under a point of either picture: the box drawn topmost there, the
// part of its bytes, the rectangle where the same holds, and the tip's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/ScanFile.h"
#include "document/BoxMapHitTest.h"
#include "document/BoxMapLayout.h"
#include "framework/RecordingDC.h"

namespace {

// Checks what is found under a point of the box map, in both of its pictures, and the tip text
// made from it. The first test collects what the layout of a real file reports and compares
// HitTestBoxMap with a plain search through that list. The second fills in hits by hand and needs
// no layout.
struct PLACED {
    const CBox* pBox;
    CRect rc;
};

// Keeps the boxes in the order they are reported, which the search for the topmost one depends on.
class CAll final : public CBoxMapSink {
public:
    void OnBox(const BOXMAP_BOX& box) override { m_boxes.push_back({box.pBox, box.rcBox}); }
    void OnPart(const BOXMAP_PART& part) override { m_parts.push_back(part); }
    std::vector<PLACED> m_boxes;
    std::vector<BOXMAP_PART> m_parts;
};

// The caller declares the source before the result, so it outlives the tree. EXPECT is used
// because ASSERT needs a function returning void.
SCAN_RESULT Scan(const char* pszName, CFileByteSource& source)
{
    EXPECT_TRUE(source.Open(std::string(TESSERY_SAMPLES_DIR) + "/" + pszName, nullptr, INT64_MAX));
    return ScanFile(source, EScanRules::Standard);
}

}  // namespace

TEST(BoxMapHitTest, TheBoxHitIsTheOneDrawnLastOverThePoint)
{
    CFileByteSource source;
    SCAN_RESULT scan = Scan("h264_aac_frag.mp4", source);
    const CBox* pRoot = scan.pTree->GetRoot();
    const CRect rc(0, 0, 640, 480);
    for (EBoxMapKind eKind : {EBoxMapKind::Nested, EBoxMapKind::Bytes}) {
        CRecordingDC dc;
        CAll all;
        BOXMAP_LAYOUT layout;
        // Must be the kind HitTestBoxMap is given below, or the two would describe different
        // pictures.
        layout.eKind = eKind;
        LayOutBoxMap(&dc, pRoot, rc, all, layout);
        int nParts = 0;
        for (int y = 0; y < rc.bottom; y += 7)
            for (int x = 0; x < rc.right; x += 7) {
                CPoint pt(x, y);
                const PLACED* pLast = nullptr;
                // No break: later boxes cover earlier ones, so the last that holds the point wins.
                for (const PLACED& p : all.m_boxes)
                    if (p.rc.PtInRect(pt)) pLast = &p;
                BOXMAP_HIT hit = HitTestBoxMap(&dc, pRoot, rc, pt, eKind);
                ASSERT_NE(pLast, nullptr);
                EXPECT_EQ(hit.pBox, pLast->pBox) << x << "," << y;
                EXPECT_EQ(hit.rcBox, pLast->rc);
                EXPECT_TRUE(hit.rcHold.PtInRect(pt));
                // Where the same is hit all over.
                CPoint ptFar(hit.rcHold.right - 1, hit.rcHold.bottom - 1);
                // PtInRect leaves out the right and bottom edges, so the corner tried is one pixel
                // in from them.
                BOXMAP_HIT far = HitTestBoxMap(&dc, pRoot, rc, ptFar, eKind);
                EXPECT_EQ(far.pBox, hit.pBox) << (int)eKind << " " << x << "," << y << " " << far.pBox->GetType() << " "
                                              << hit.pBox->GetType() << " " << hit.rcHold.left << " " << hit.rcHold.top
                                              << " " << hit.rcHold.right << " " << hit.rcHold.bottom << " part "
                                              << hit.bPart;
                EXPECT_EQ(far.bPart, hit.bPart);
                if (!hit.bPart) continue;
                // The grid has 92 * 69 = 6,348 points, so the 2,000 asked of the byte map is under
                // a third.
                ++nParts;
                EXPECT_EQ(hit.part.pBox, hit.pBox);
                EXPECT_TRUE(hit.part.rc.PtInRect(pt));
            }
        // The byte map's points lie mostly in parts; the nested layout has none.
        if (eKind == EBoxMapKind::Bytes)
            EXPECT_GT(nParts, 2000);
        else
            EXPECT_EQ(nParts, 0);
    }
    CRecordingDC dc;
    // x 640 equals rc.right and is already outside.
    EXPECT_EQ(HitTestBoxMap(&dc, pRoot, rc, CPoint(640, 10), EBoxMapKind::Bytes).pBox, nullptr);
    EXPECT_EQ(HitTestBoxMap(&dc, nullptr, rc, CPoint(10, 10), EBoxMapKind::Bytes).pBox, nullptr);
}

TEST(BoxMapHitTest, TheTipTellsOfTheBoxAndItsBytes)
{
    CFileByteSource source;
    SCAN_RESULT scan = Scan("diff/film.mp4", source);
    const CBox* pRoot = scan.pTree->GetRoot();
    const CBox* pMdat = pRoot->FindByPath("/2");
    BOXMAP_HIT hit;
    hit.pBox = pMdat;
    // 7,578 of 9,483 bytes are 79.9 %. bPart is not set yet, so no line about a part follows.
    EXPECT_EQ(DescribeBoxTip(hit, pRoot->GetSize64()).str(),
              "mdat\n路径：/2（mdat）\n偏移：40　大小：7,578 字节\n占文件的 79.9%");
    hit.bPart = true;
    hit.part.ePart = EBytePart::Header;
    hit.part.nOffset = 40;
    hit.part.nBytes = 8;
    EXPECT_EQ(DescribeBoxTip(hit, pRoot->GetSize64()).str(),
              "mdat\n路径：/2（mdat）\n偏移：40　大小：7,578 字节\n占文件的 79.9%\n此处：头部，偏移 40 起 8 字节");
    hit.part.ePart = EBytePart::Dense;
    hit.part.nChildren = 1234;
    EXPECT_NE(DescribeBoxTip(hit, 0).str().find("此处：1,234 个太小而未画出的子节点"), std::string::npos);
    BOXMAP_HIT root;
    root.pBox = pRoot;
    // The root has a short form of its own, without path, offset or share.
    EXPECT_EQ(DescribeBoxTip(root, pRoot->GetSize64()).str(), "root\n整个文件：9,483 字节");
    EXPECT_EQ(DescribeBoxTip(BOXMAP_HIT(), 100).str(), "");
}
