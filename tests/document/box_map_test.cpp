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

TEST(BoxMap, ADeepTreeDrawsTheLevelsThatHaveRoom)
{
    // Into (0, 0, 100, 60): W 60, H 36, side by side: (40, 8, 92, 52); there
    // W 12, H 20, stacked: (48, 32, 84, 44); there W -4, H -12 leave the next
    // level (88, 40, 76, 36) inside out, and it is not drawn, nor anything below.
    CTestTree pRoot("root");
    CBox* p = pRoot.get();
    for (int i = 0; i < 100000; ++i) {
        CBox* c = NewBox(p, "nest");
        p->AddChild(c);
        p = c;
    }
    CRecordingDC dc(Label32x16());
    DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 100, 60), BOXMAP_OPTIONS());
    std::vector<CRect> drawn;
    for (const DRAWN& d : Drawn(dc)) drawn.push_back(d.rc);
    EXPECT_EQ(drawn, (std::vector<CRect>{{0, 0, 100, 60}, {40, 8, 92, 52}, {48, 32, 84, 44}}));
    for (const auto& call : dc.GetCalls()) {
        if (call.m_op == DCOp::Rectangle) {
            EXPECT_TRUE(call.m_rc.right > call.m_rc.left && call.m_rc.bottom > call.m_rc.top);
        }
    }
}

TEST(BoxMap, ChildrenWithoutRoomAreNotDrawnAndTheRestStayInside)
{
    // Into (0, 0, 110, 60), W 70: twenty leaves each take the label's 32
    // beside a box with children, whose share (70 - 640) / 1 turns it inside
    // out. The third leaf, (104, 8, 128, 52), is cut at the parent's outline;
    // the leaves after it lie past the parent and are not drawn.
    CTestTree pRoot("root");
    AddChildren(pRoot.get(), {"a", "b"});
    for (int i = 0; i < 18; ++i) AddChildren(pRoot.get(), {"c"});
    AddChildren(pRoot.get(), {"d+"});
    auto drawn = Layout(pRoot.get(), CRect(0, 0, 110, 60));
    std::vector<CRect> rects;
    for (const DRAWN& d : drawn) rects.push_back(d.rc);
    EXPECT_EQ(rects, (std::vector<CRect>{{0, 0, 110, 60}, {40, 8, 64, 52}, {72, 8, 96, 52}, {104, 8, 109, 52}}));
}

TEST(BoxMap, SkippingLeavesOutOnlyInvisibleDrawing)
{
    // 36 leaves in 400 pixels, 10 each; the clip box holds the left half.
    CTestTree pRoot("root");
    for (int i = 0; i < 36; ++i) pRoot->AddChild(NewBox(pRoot.get(), "free"));
    CRect rcClip(0, 0, 200, 300);
    CRecordingDC all(Label32x16());
    all.IntersectClipRect(&rcClip);
    DrawBoxMap(&all, pRoot.get(), CRect(0, 0, 400, 300), BOXMAP_OPTIONS());
    CRecordingDC some(Label32x16());
    some.IntersectClipRect(&rcClip);
    BOXMAP_OPTIONS skip;
    skip.bSkipInvisible = true;
    DrawBoxMap(&some, pRoot.get(), CRect(0, 0, 400, 300), skip);
    auto a = Drawn(all), s = Drawn(some);
    EXPECT_EQ(a.size(), 37u);
    EXPECT_LT(s.size(), a.size());
    // Every box that meets the clip box with its rectangle or its label is drawn when skipping too.
    std::vector<CRect> seen;
    for (const auto& d : a) {
        CRect rcMeet;
        if (rcMeet.IntersectRect(d.rc, rcClip) || rcMeet.IntersectRect(d.rcFrame, rcClip)) seen.push_back(d.rc);
    }
    std::vector<CRect> skipped;
    for (const auto& d : s) skipped.push_back(d.rc);
    EXPECT_EQ(skipped, seen);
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
    // A box whose label meets the clip box while its rectangle does not.
    CTestTree pOne("moov");
    for (bool bSkip : {false, true}) {
        CImageDC dc(240, 160);
        CRect rcClip(110, 0, 200, 100);
        dc.SelectClipRect(&rcClip);
        BOXMAP_OPTIONS options;
        options.bSkipInvisible = bSkip;
        DrawBoxMap(&dc, pOne.get(), CRect(100, 10, 105, 60), options);
        EXPECT_EQ(dc.GetPixel(110, 9), RGB(0, 0, 0)) << bSkip;   // the label frame's top side
    }
    // An inverted one draws nothing at all.
    for (bool bSkip : {false, true}) {
        CImageDC blank(240, 160), dc(240, 160);
        BOXMAP_OPTIONS options;
        options.bSkipInvisible = bSkip;
        DrawBoxMap(&dc, pOne.get(), CRect(100, 10, 50, 60), options);
        EXPECT_EQ(dc.GetImage(), blank.GetImage()) << bSkip;
    }
}

TEST(BoxMap, ADeepChainIsLaidOutOnlyAsFarAsItShows)
{
    // Each level is 16 pixels or more smaller than the one around it: in
    // 800 x 600 the boxes run out of room within fifty levels, and the
    // layout reports no box below, each inside the one before.
    struct CCollect final : CBoxMapSink {
        std::vector<BOXMAP_BOX> boxes;
        void OnBox(const BOXMAP_BOX& box) override { boxes.push_back(box); }
    } sink;
    CTestTree pRoot("root");
    CBox* p = pRoot.get();
    for (int i = 0; i < 20000; ++i) {
        CBox* c = NewBox(p, "nest");
        p->AddChild(c);
        p = c;
    }
    CRecordingDC dc(Label32x16());
    LayOutBoxMap(&dc, pRoot.get(), CRect(0, 0, 800, 600), sink);
    ASSERT_GT(sink.boxes.size(), 10u);
    EXPECT_LT(sink.boxes.size(), 50u);
    for (size_t i = 1; i < sink.boxes.size(); ++i) {
        const CRect& rcOuter = sink.boxes[i - 1].rcBox;
        const CRect& rc = sink.boxes[i].rcBox;
        EXPECT_EQ(sink.boxes[i].nDepth, (int)i);
        EXPECT_TRUE(rc.left > rcOuter.left && rc.top > rcOuter.top && rc.right < rcOuter.right &&
                    rc.bottom < rcOuter.bottom && rc.right > rc.left && rc.bottom > rc.top)
            << i;
    }
}

TEST(BoxMap, EachBoxShowsItsOwnTypesLabel)
{
    // Types that share three bytes, a type with a prefix character, and type
    // bytes above 0x7F, each measured and drawn as itself: the bytes are a
    // code, 0xA9 the (c) of iTunes items and not half a Chinese character.
    CTestTree pRoot("root");
    for (const char* psz : {"abcd", "abce", "a&bc", "abc", "\xb0\xa1\xb0\xa1", "\xa9too", "\x01\x80\xa0z"})
        pRoot->AddChild(NewBox(pRoot.get(), psz));
    CRecordingDC dc;   // measures with the font
    DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 1200, 600), BOXMAP_OPTIONS());
    auto drawn = Drawn(dc);
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn[1].strType, "abcd");
    EXPECT_EQ(drawn[2].strType, "abce");
    EXPECT_EQ(drawn[3].strType, "a&bc");
    EXPECT_EQ(drawn[5].strType, "°¡°¡");
    EXPECT_EQ(drawn[6].strType, "©too");
    EXPECT_EQ(drawn[7].strType, "\\x01\\x80\xc2\xa0z");
    // Each label is as wide as the text drawn in it.
    for (size_t i = 5; i < 8; ++i) {
        CRect rc(0, 0, 0, 0);
        dc.DrawText(CString(drawn[i].strType), &rc, DT_CALCRECT);
        EXPECT_EQ(drawn[i].rcText.Size(), rc.Size()) << drawn[i].strType;
    }
    // '&' is a prefix: "a&bc" shows, and measures, as "abc".
    EXPECT_EQ(drawn[3].rcText.Size(), drawn[4].rcText.Size());
    EXPECT_NE(drawn[3].rcText.Width(), drawn[1].rcText.Width());
}

TEST(BoxMap, BoxesOfNoShareDrawNothingNotEvenTheirLabels)
{
    // 600 leaves in 400 pixels: each share is 0, each rectangle inside out.
    CTestTree pRoot("root");
    for (int i = 0; i < 600; ++i) pRoot->AddChild(NewBox(pRoot.get(), i == 300 ? "mdat" : "free"));
    for (bool bSkip : {false, true}) {
        CRecordingDC dc(Label32x16());
        CRect rcClip(0, 0, 400, 300);
        dc.IntersectClipRect(&rcClip);
        BOXMAP_OPTIONS options;
        options.bSkipInvisible = bSkip;
        DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 400, 300), options);
        auto drawn = Drawn(dc);
        ASSERT_EQ(drawn.size(), 1u) << bSkip;
        EXPECT_EQ(drawn[0].strType, "root");
    }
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
    LayOutBoxMap(&dc, pRoot.get(), CRect(INT_MAX - 3, 0, INT_MAX, 100), sink);
    // The child, stacked, would begin at INT_MAX and end at INT_MAX - 8: it
    // has no room and is not reported.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].rcLabel, CRect(INT_MAX - 3, 0, INT_MAX, 16));
    EXPECT_EQ(LabelFrameOf(sink.boxes[0].rcLabel), CRect(INT_MAX - 4, -1, INT_MAX, 17));
    // At the low end, the child of a wide box keeps its place.
    sink.boxes.clear();
    LayOutBoxMap(&dc, pRoot.get(), CRect(INT_MIN, INT_MIN, INT_MIN + 200, INT_MIN + 100), sink);
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[1].rcBox, CRect(INT_MIN + 40, INT_MIN + 8, INT_MIN + 192, INT_MIN + 92));
    EXPECT_EQ(sink.boxes[1].nDepth, 1);
    EXPECT_EQ(sink.boxes[1].nIndex, 0);
}

TEST(BoxMap, ADamagedBoxOverAnIdenticalOneKeepsItsRedOutlineWhenRepeatsAreSkipped)
{
    // Label 32 wide, W = 136 - 32 - 8 = 96: four leaves of 32 and one inner
    // box of (96 - 128) / 1 = -32, so the leaf after the inner box lands on
    // the first leaf's rectangle, and only its damage tells it apart.
    CTestTree pRoot("root");
    AddChildren(pRoot.get(), {"free", "trak+", "free", "free", "free"});
    CBox* pDamaged = pRoot->GetFirstChild()->GetNextSibling()->GetNextSibling();
    pDamaged->SetDamage(EBoxDamage::PastParent);
    for (bool bSkip : {false, true}) {
        CRecordingDC dc(Label32x16());
        CRect rcClip(0, 0, 136, 100);
        dc.IntersectClipRect(&rcClip);
        BOXMAP_OPTIONS options;
        options.bSkipInvisible = bSkip;
        DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 136, 100), options);
        // Each box's own rectangle, with the pen it was drawn with.
        std::vector<std::pair<CRect, COLORREF>> outlines;
        const auto& calls = dc.GetCalls();
        for (size_t i = 0; i + 2 < calls.size(); ++i)
            if (calls[i].m_op == DCOp::Rectangle && calls[i + 2].m_op == DCOp::DrawText) {
                outlines.push_back({calls[i].m_rc, calls[i].m_pen.m_crColor});
                i += 2;
            }
        ASSERT_GE(outlines.size(), 3u) << bSkip;
        EXPECT_EQ(outlines[1].first, CRect(40, 8, 64, 92)) << bSkip;
        EXPECT_EQ(outlines[1].second, RGB(0, 0, 0)) << bSkip;
        EXPECT_EQ(outlines[2].first, CRect(40, 8, 64, 92)) << bSkip;
        EXPECT_EQ(outlines[2].second, RGB(230, 0, 0)) << bSkip;
    }
}

TEST(BoxMap, MoreSiblingsThanPixelsTheLastOneDamagedKeepsItsRedOutline)
{
    // 300 siblings side by side in 72 pixels, room for one leaf: 299 leaves
    // of 32 and, before the last, an inner box whose share of 32 - 299 * 32
    // sends the last back over the first. Nothing between them is drawn: the
    // last, damaged, follows a leaf of its type on its rectangle, and its pen
    // alone tells it apart.
    CTestTree pRoot("root");
    std::vector<std::string> arrChildren(300, "free");
    arrChildren[298] = "trak+";
    AddChildren(pRoot.get(), arrChildren);
    CBox* pLast = pRoot->GetFirstChild();
    while (pLast->GetNextSibling()) pLast = pLast->GetNextSibling();
    pLast->SetDamage(EBoxDamage::PastParent);
    std::vector<DRAWN> all = Layout(pRoot.get(), CRect(0, 0, 72, 40));
    ASSERT_EQ(all.size(), 3u);
    const CRect rcLast = all.back().rc;
    ASSERT_EQ(std::count_if(all.begin(), all.end(), [&](const DRAWN& d) { return d.rc == rcLast; }), 2);
    for (bool bSkip : {false, true}) {
        CRecordingDC dc(Label32x16());
        CRect rcClip(0, 0, 72, 40);
        dc.IntersectClipRect(&rcClip);
        BOXMAP_OPTIONS options;
        options.bSkipInvisible = bSkip;
        DrawBoxMap(&dc, pRoot.get(), CRect(0, 0, 72, 40), options);
        // The outlines drawn at its rectangle, with their pens: the last one red.
        std::vector<COLORREF> arrPens;
        for (const auto& call : dc.GetCalls())
            if (call.m_op == DCOp::Rectangle && call.m_rc == rcLast) arrPens.push_back(call.m_pen.m_crColor);
        ASSERT_FALSE(arrPens.empty()) << bSkip;
        EXPECT_EQ(arrPens.back(), RGB(230, 0, 0)) << bSkip << ": " << arrPens.size() << " outlines there";
    }
}
