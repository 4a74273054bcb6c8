// SPDX-License-Identifier: Apache-2.0
// The box map: its layout through the recording surface (mostly with a fixed
// 32 x 16 label), its labels, and what skipping leaves out, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "boxmodel/Box.h"
#include "tests/boxmodel/TreeFixture.h"
#include "document/BoxMap.h"
#include "document/BoxMapLayout.h"
#include "framework/ImageDC.h"
#include "framework/RecordingDC.h"

namespace {

using fixture::CTestTree;
using fixture::NewBox;

// Adds children to pParent; a child spelled with a '+' gets one child of its own
// (so it is no leaf).
void AddChildren(CBox* pParent, const std::vector<std::string>& children)
{
    for (const std::string& s : children) {
        bool bInner = !s.empty() && s.back() == '+';
        CBox* c = NewBox(pParent, bInner ? s.substr(0, s.size() - 1).c_str() : s.c_str());
        pParent->AddChild(c);
        if (bInner) c->AddChild(NewBox(c, "leaf"));
    }
}

struct DRAWN {
    std::string strType;
    CRect rc;
    CRect rcFrame;
    CRect rcText;
};

// The boxes drawn, in order: each is Rectangle(box), Rectangle(frame), DrawText.
std::vector<DRAWN> Drawn(const CRecordingDC& dc)
{
    std::vector<DRAWN> out;
    const auto& calls = dc.GetCalls();
    for (size_t i = 0; i + 2 < calls.size(); ++i) {
        if (calls[i].m_op == DCOp::Rectangle && calls[i + 1].m_op == DCOp::Rectangle &&
            calls[i + 2].m_op == DCOp::DrawText && calls[i + 2].m_nFormat == DT_BOTTOM) {
            out.push_back({calls[i + 2].m_strText.str(), calls[i].m_rc, calls[i + 1].m_rc, calls[i + 2].m_rc});
            i += 2;
        }
    }
    return out;
}

CRecordingDC::MeasureFn Label32x16()
{
    return [](const CString&) { return CSize(32, 16); };
}

std::vector<DRAWN> Layout(const CBox* pBox, const CRect& rc)
{
    CRecordingDC dc(Label32x16());
    DrawBoxMap(&dc, pBox, rc, BOXMAP_OPTIONS());
    return Drawn(dc);
}

// The rectangles of the direct children of the first box drawn.
std::vector<CRect> ChildRects(const std::vector<DRAWN>& drawn, const CBox* pBox)
{
    std::vector<CRect> out;
    size_t i = 1;
    for (const CBox* c = pBox->GetFirstChild(); c && i < drawn.size(); c = c->GetNextSibling()) {
        out.push_back(drawn[i].rc);
        i += 1 + (c->GetChildCount() > 0 ? 1 : 0);
    }
    return out;
}

}  // namespace

TEST(BoxMap, WorkedExampleSideBySide)
{
    struct Case {
        std::vector<std::string> children;
        CRect rc;
        std::vector<CRect> expected;
    } cases[] = {
        {{"a+", "b+", "c+"}, CRect(0, 0, 400, 300), {{40, 8, 152, 292}, {160, 8, 272, 292}, {280, 8, 392, 292}}},
        {{"a", "b+", "c+"}, CRect(0, 0, 400, 300), {{40, 8, 64, 292}, {72, 8, 228, 292}, {236, 8, 392, 292}}},
        {{"a+", "b+", "c+", "d+"}, CRect(0, 0, 401, 300),
         {{40, 8, 122, 292}, {130, 8, 212, 292}, {220, 8, 302, 292}, {310, 8, 392, 292}}},
        // Equal free extents stand side by side: W = H = 60.
        {{"a", "b"}, CRect(0, 0, 100, 84), {{40, 8, 62, 76}, {70, 8, 92, 76}}},
        // All leaves: equal shares A / n.
        {{"a", "b", "c"}, CRect(0, 0, 400, 300), {{40, 8, 152, 292}, {160, 8, 272, 292}, {280, 8, 392, 292}}},
    };
    for (const Case& c : cases) {
        CTestTree pRoot("root");
        AddChildren(pRoot.get(), c.children);
        auto drawn = Layout(pRoot.get(), c.rc);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].rc, c.rc);
        EXPECT_EQ(ChildRects(drawn, pRoot.get()), c.expected) << c.children.size();
    }
}

TEST(BoxMap, WorkedExampleStacked)
{
    CTestTree pBox("trak");
    AddChildren(pBox.get(), {"a+", "b+", "c"});
    auto drawn = Layout(pBox.get(), CRect(40, 8, 152, 292));
    std::vector<CRect> expected = {{48, 32, 144, 146}, {48, 154, 144, 268}, {48, 276, 144, 284}};
    EXPECT_EQ(ChildRects(drawn, pBox.get()), expected);
}

TEST(BoxMap, LabelFrameAndText)
{
    CTestTree pBox("mo&v");
    auto drawn = Layout(pBox.get(), CRect(10, 20, 200, 100));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rc, CRect(10, 20, 200, 100));
    EXPECT_EQ(drawn[0].rcText, CRect(10, 20, 42, 36));
    EXPECT_EQ(drawn[0].rcFrame, CRect(9, 19, 43, 37));
    EXPECT_EQ(drawn[0].strType, "mo&v");   // the surface takes '&' as a prefix
}

TEST(BoxMap, ChildCountBoundsTheWalkAndDividesTheShares)
{
    // Three children linked, but the stored count says two: two are drawn,
    // with shares of A / 2.
    CTestTree pRoot("root");
    AddChildren(pRoot.get(), {"a", "b"});
    pRoot->GetFirstChild()->GetNextSibling()->AppendSibling(NewBox(pRoot.get(), "c"));
    auto drawn = Layout(pRoot.get(), CRect(0, 0, 400, 300));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].rc, CRect(40, 8, 212, 292));
    EXPECT_EQ(drawn[2].rc, CRect(220, 8, 392, 292));
}

TEST(BoxMap, NullBoxDrawsNothingAndCaptionForms)
{
    CRecordingDC dc(Label32x16());
    DrawBoxMap(&dc, nullptr, CRect(0, 0, 100, 100), BOXMAP_OPTIONS());
    EXPECT_TRUE(dc.GetCalls().empty());

    EXPECT_EQ(FormatBoxCountCaption(0), "This File has none box");
    EXPECT_EQ(FormatBoxCountCaption(-3), "This File has none box");
    EXPECT_EQ(FormatBoxCountCaption(1), "This File has 1 box");
    EXPECT_EQ(FormatBoxCountCaption(2), "This File has 2 boxes");
}

TEST(BoxMap, PictureFillsThenCaptionThenTree)
{
    CTestTree pRoot("root");
    CRecordingDC dc(Label32x16());
    DrawBoxPicture(&dc, 0, pRoot.get(), CRect(0, 0, 300, 200), BOXMAP_OPTIONS());
    const auto& calls = dc.GetCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].m_op, DCOp::FloodFill);
    EXPECT_EQ(calls[0].m_crFirst, RGB(255, 255, 255));
    EXPECT_EQ(calls[1].m_op, DCOp::DrawText);
    EXPECT_EQ(calls[1].m_nFormat, DT_CALCRECT);
    EXPECT_EQ(calls[2].m_op, DCOp::DrawText);
    EXPECT_EQ(calls[2].m_strText, "This File has none box");
    EXPECT_EQ(calls[2].m_rc, CRect(0, 0, 32, 16));
    auto drawn = Drawn(dc);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rc, CRect(0, 0, 300, 200));   // covers the caption
}

TEST(BoxMap, DeepAndWideTreesDraw)
{
    CTestTree pRoot("root");
    CBox* p = pRoot.get();
    for (int i = 0; i < 100000; ++i) {
        CBox* c = NewBox(p, "nest");
        p->AddChild(c);
        p = c;
    }
    CRecordingDC dc(Label32x16());
    DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 800, 600), BOXMAP_OPTIONS());
    EXPECT_EQ(Drawn(dc).size(), 100001u);
}

TEST(BoxMap, SkippingLeavesOutOnlyInvisibleOrRepeatedDrawing)
{
    // 1000 leaves in 400 pixels: many get the same rectangle.
    CTestTree pRoot("root");
    for (int i = 0; i < 1000; ++i) pRoot->AddChild(NewBox(pRoot.get(), "free"));
    CRecordingDC all(Label32x16());
    DrawBoxMap(&all, pRoot.get(), CRect(0, 0, 400, 300), BOXMAP_OPTIONS());
    CRecordingDC some(Label32x16());
    BOXMAP_OPTIONS skip;
    skip.bSkipInvisible = true;
    DrawBoxMap(&some, pRoot.get(), CRect(0, 0, 400, 300), skip);
    auto a = Drawn(all), s = Drawn(some);
    EXPECT_EQ(a.size(), 1001u);
    EXPECT_LT(s.size(), a.size());
    // Every rectangle drawn in full is drawn when skipping too.
    std::vector<CRect> unique;
    for (const auto& d : a)
        if (unique.empty() || unique.back() != d.rc) unique.push_back(d.rc);
    std::vector<CRect> skipped;
    for (const auto& d : s) skipped.push_back(d.rc);
    EXPECT_EQ(skipped, unique);
}

namespace {

// A tree whose boxes crowd a small picture: deep chains that go past what the
// picture can show, many leaves that share rectangles, types that repeat.
CTestTree CrowdedTree()
{
    CTestTree pRoot("root");
    CBox* p = pRoot.get();
    for (int i = 0; i < 300; ++i) {
        CBox* c = NewBox(p, i % 7 == 0 ? "trak" : "nest");
        p->AddChild(c);
        if (i % 50 == 0)
            for (int k = 0; k < 40; ++k) c->AddChild(NewBox(c, k % 2 ? "free" : "skip"));
        p = c;
    }
    CBox* pWide = NewBox(pRoot.get(), "moov");
    pRoot->AddChild(pWide);
    for (int i = 0; i < 2000; ++i) pWide->AddChild(NewBox(pWide, i % 3 ? "mdat" : "stsd"));
    return pRoot;
}

QImage Picture(const CBox* pBox, const CRect& rcClip, bool bSkip)
{
    CImageDC dc(240, 160);
    dc.SelectClipRect(&rcClip);
    BOXMAP_OPTIONS options;
    options.bSkipInvisible = bSkip;
    DrawBoxPicture(&dc, 7, pBox, CRect(0, 0, 240, 160), options);
    return dc.GetImage();
}

}  // namespace

TEST(BoxMap, SkippingChangesNoPixel)
{
    CTestTree pRoot = CrowdedTree();
    // A long chain ends in boxes that fill everything; a short one keeps
    // every box's own pixels to the end.
    CTestTree pChain("root"), pShort("root");
    for (auto [p, n] : {std::pair<CBox*, int>{pChain.get(), 300}, {pShort.get(), 3}}) {
        for (int i = 0; i < n; ++i) {
            CBox* c = NewBox(p, "nest");
            p->AddChild(c);
            p = c;
        }
    }
    // Clip boxes: all of the picture, a strip a label's height high at the top
    // (labels inside it, their boxes mostly not), an inner part, a corner; one
    // that the root covers and the next box's label meets; one whose right
    // edge is the next box's outline.
    for (const CRect& rcClip : {CRect(0, 0, 240, 160), CRect(0, 0, 240, 9), CRect(30, 20, 200, 120),
                                CRect(200, 120, 240, 160), CRect(45, 10, 140, 100), CRect(45, 30, 232, 100)}) {
        for (const CBox* pBox : {pRoot.get(), pChain.get(), pShort.get()}) {
            QImage all = Picture(pBox, rcClip, false);
            QImage some = Picture(pBox, rcClip, true);
            EXPECT_EQ(all, some) << rcClip.left << "," << rcClip.top << "," << rcClip.right << "," << rcClip.bottom;
        }
    }
    // An inverted box whose label meets the clip box while its rectangle does not.
    CTestTree pOne("moov");
    for (bool bSkip : {false, true}) {
        CImageDC dc(240, 160);
        CRect rcClip(110, 0, 200, 100);
        dc.SelectClipRect(&rcClip);
        BOXMAP_OPTIONS options;
        options.bSkipInvisible = bSkip;
        DrawBoxMap(&dc, pOne.get(), CRect(100, 10, 50, 60), options);
        EXPECT_EQ(dc.GetPixel(110, 9), RGB(0, 0, 0)) << bSkip;   // the label frame's top side
    }
}

TEST(BoxMap, SkippingLeavesOutWhatCannotShowOnADeepChain)
{
    // Past about fifty levels every box covers the whole picture with its fill
    // alone; each is drawn once at most.
    CTestTree pRoot("root");
    CBox* p = pRoot.get();
    for (int i = 0; i < 20000; ++i) {
        CBox* c = NewBox(p, "nest");
        p->AddChild(c);
        p = c;
    }
    CRecordingDC dc(Label32x16());
    CRect rcClip(0, 0, 800, 600);
    dc.IntersectClipRect(&rcClip);
    BOXMAP_OPTIONS skip;
    skip.bSkipInvisible = true;
    DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 800, 600), skip);
    size_t nDrawn = Drawn(dc).size();
    EXPECT_GT(nDrawn, 40u);
    EXPECT_LT(nDrawn, 200u);
}

TEST(BoxMap, EachBoxShowsItsOwnTypesLabel)
{
    // Types that share three bytes, a type with a prefix character, and type
    // bytes in code page 936, each measured and drawn as itself.
    CTestTree pRoot("root");
    for (const char* psz : {"abcd", "abce", "a&bc", "abc", "\xb0\xa1\xb0\xa1"}) pRoot->AddChild(NewBox(pRoot.get(), psz));
    CRecordingDC dc;   // measures with the font
    DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 800, 600), BOXMAP_OPTIONS());
    auto drawn = Drawn(dc);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[1].strType, "abcd");
    EXPECT_EQ(drawn[2].strType, "abce");
    EXPECT_EQ(drawn[3].strType, "a&bc");
    EXPECT_EQ(drawn[5].strType, "啊啊");
    // '&' is a prefix: "a&bc" shows, and measures, as "abc".
    EXPECT_EQ(drawn[3].rcText.Size(), drawn[4].rcText.Size());
    EXPECT_NE(drawn[3].rcText.Width(), drawn[1].rcText.Width());
}

TEST(BoxMap, ARepeatedRectangleOfAnotherTypeStillShowsItsLabel)
{
    // Leaves of zero share repeat one rectangle; a different type in the run
    // must still be drawn.
    CTestTree pRoot("root");
    for (int i = 0; i < 600; ++i) pRoot->AddChild(NewBox(pRoot.get(), i == 300 ? "mdat" : "free"));
    CRecordingDC dc(Label32x16());
    CRect rcClip(0, 0, 400, 300);
    dc.IntersectClipRect(&rcClip);
    BOXMAP_OPTIONS skip;
    skip.bSkipInvisible = true;
    DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 400, 300), skip);
    auto drawn = Drawn(dc);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const DRAWN& d) { return d.strType == "mdat"; }), 1);
}

TEST(BoxMap, CoordinatesAtTheLimitsAreClampedNotWrapped)
{
    // The layout reports each box through its sink; sums past the 32-bit range
    // stay at its ends.
    struct CCollect final : CBoxMapSink {
        std::vector<BOXMAP_BOX> boxes;
        void OnBox(const BOXMAP_BOX& box) override { boxes.push_back(box); }
    } sink;
    CTestTree pRoot("root");
    AddChildren(pRoot.get(), {"a"});
    CRecordingDC dc(Label32x16());
    LayOutBoxMap(&dc, pRoot.get(), CRect(INT_MAX - 3, 0, INT_MIN + 3, 100), sink);
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].rcLabel, CRect(INT_MAX - 3, 0, INT_MAX, 16));
    EXPECT_EQ(LabelFrameOf(sink.boxes[0].rcLabel), CRect(INT_MAX - 4, -1, INT_MAX, 17));
    EXPECT_EQ(sink.boxes[1].rcBox, CRect(INT_MAX, 24, INT_MIN, 92));   // stacked: the left side goes right
    EXPECT_EQ(sink.boxes[1].nDepth, 1);
    EXPECT_EQ(sink.boxes[1].nIndex, 0);
}
