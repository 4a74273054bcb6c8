// SPDX-License-Identifier: Apache-2.0
// The picture of real files when room runs out: a fragmented film in a
// small window and a file nested 100,000 deep draw no box inside out, keep
// each box inside its parent, and paint no box over the outlines around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "boxmodel/Box.h"
#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "document/BoxMap.h"
#include "document/BoxMapLayout.h"
#include "framework/ImageDC.h"
#include "framework/RecordingDC.h"
#include "tests/boxmodel/BoxBuilder.h"
#include "tests/boxmodel/ParsedFile.h"

using namespace fixture;

namespace {

// ftyp, a moov for one fragmented track, then nFragments moof + mdat pairs,
// as a fragmenting muxer writes them.
std::string FragmentedFilm(int nFragments)
{
    std::string strTrack =
        Box("trak", FullBox("tkhd", 0, 3, U32(0) + U32(0) + U32(1) + Zeros(72)) +
                        Box("mdia", FullBox("mdhd", 0, 0, Zeros(20)) +
                                        FullBox("hdlr", 0, 0, U32(0) + "vide" + Zeros(12) + "v" + Zeros(1)) +
                                        Box("minf", FullBox("vmhd", 0, 1, Zeros(8)) +
                                                        Box("stbl", FullBox("stsd", 0, 0, U32(0)) +
                                                                        FullBox("stts", 0, 0, U32(0)) +
                                                                        FullBox("stsc", 0, 0, U32(0)) +
                                                                        FullBox("stsz", 0, 0, U32(0) + U32(0)) +
                                                                        FullBox("stco", 0, 0, U32(0))))));
    std::string strFile = Box("ftyp", "iso5" + U32(512) + "iso5iso6mp41") +
                          Box("moov", FullBox("mvhd", 0, 0, U32(0) + U32(0) + U32(1000) + U32(0) + Zeros(80)) +
                                          strTrack + Box("mvex", FullBox("trex", 0, 0, U32(1) + Zeros(16))));
    for (int i = 0; i < nFragments; ++i) {
        strFile += Box("moof", FullBox("mfhd", 0, 0, U32((uint32_t)i + 1)) +
                                   Box("traf", FullBox("tfhd", 0, 0x20000, U32(1)) +
                                                   FullBox("tfdt", 1, 0, Zeros(8)) +
                                                   FullBox("trun", 0, 0x301, U32(2) + U32(0) + Zeros(16))));
        strFile += Box("mdat", Zeros(32));
    }
    return strFile;
}

struct CCollect final : CBoxMapSink {
    std::vector<BOXMAP_BOX> boxes;
    void OnBox(const BOXMAP_BOX& box) override { boxes.push_back(box); }
};

// Every rectangle the picture draws is the right way round, and every box
// lies inside the outline of the box it belongs to.
void ExpectNoBoxInsideOut(const CBox* pRoot, const CRect& rcArea, const char* pszWhat)
{
    CRecordingDC dc;   // measures with the font, as the screen does
    DrawBoxPicture(&dc, 1, pRoot, rcArea, BOXMAP_OPTIONS());
    int nRectangles = 0;
    for (const auto& call : dc.GetCalls()) {
        if (call.m_op != DCOp::Rectangle) continue;
        ++nRectangles;
        EXPECT_TRUE(call.m_rc.right > call.m_rc.left && call.m_rc.bottom > call.m_rc.top) << pszWhat;
    }
    EXPECT_GT(nRectangles, 2) << pszWhat;

    CCollect sink;
    LayOutBoxMap(&dc, pRoot, rcArea, sink);
    std::vector<CRect> stack;   // the rectangles of the boxes around the one reported
    for (const BOXMAP_BOX& b : sink.boxes) {
        stack.resize((size_t)b.nDepth);
        if (!stack.empty()) {
            const CRect& rcParent = stack.back();
            EXPECT_TRUE(b.rcBox.left > rcParent.left && b.rcBox.top > rcParent.top && b.rcBox.right < rcParent.right &&
                        b.rcBox.bottom < rcParent.bottom)
                << pszWhat << " depth " << b.nDepth;
        }
        stack.push_back(b.rcBox);
    }
}

}  // namespace

TEST(PictureRoom, AFortyFragmentFilmAt466x650DrawsNoBoxInsideOut)
{
    CParsedBytes own(FragmentedFilm(40));
    ASSERT_GT(own.m_pRoot->GetChildCount(), 80);
    ExpectNoBoxInsideOut(own.m_pRoot, CRect(0, 0, 466, 650), "own rules");

    CMemoryByteSource source(own.m_str);
    SCAN_RESULT standard = ScanFile(source, EScanRules::Standard);
    ASSERT_TRUE(standard.Succeeded());
    ExpectNoBoxInsideOut(standard.pTree->GetRoot(), CRect(0, 0, 466, 650), "standard rules");
}

TEST(PictureRoom, AFileNested100000DeepShowsItsOuterBoxes)
{
    // Nothing deeper paints over them: each box's outline stays black at its
    // bottom right corner, inside all the boxes around it.
    CParsedBytes file(bench::MakeDeepFile(100000));
    ExpectNoBoxInsideOut(file.m_pRoot, CRect(0, 0, 466, 650), "deep");
    CImageDC dc(466, 650);
    DrawBoxPicture(&dc, 100000, file.m_pRoot, CRect(0, 0, 466, 650), BOXMAP_OPTIONS());
    CCollect sink;
    LayOutBoxMap(&dc, file.m_pRoot, CRect(0, 0, 466, 650), sink);
    ASSERT_GT(sink.boxes.size(), 10u);
    int nChecked = 0;
    for (const BOXMAP_BOX& b : sink.boxes) {
        // (A box smaller than its label has that corner under the label's frame.)
        CRect rcFrame = LabelFrameOf(b.rcLabel);
        if (b.rcBox.right <= rcFrame.right || b.rcBox.bottom <= rcFrame.bottom) continue;
        ++nChecked;
        EXPECT_EQ(dc.GetPixel(b.rcBox.right - 1, b.rcBox.bottom - 1), RGB(0, 0, 0)) << "depth " << b.nDepth;
    }
    EXPECT_GT(nChecked, 10);
}
