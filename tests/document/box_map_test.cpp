// The box map layout through the recording surface, with a fixed 32 x 16 label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Box.h"
#include "BoxMap.h"
#include "RecordingDC.h"

namespace {

CBox* NewBox(const char* pszType)
{
    CBox* p = new CBox;
    char sz[5] = {0, 0, 0, 0, 0};
    std::memcpy(sz, pszType, std::min<size_t>(4, std::strlen(pszType)));
    p->SetType(sz);
    return p;
}

// Adds children to pParent; a child spelled with a '+' gets one child of its own
// (so it is no leaf).
void AddChildren(CBox* pParent, const std::vector<std::string>& children)
{
    for (const std::string& s : children) {
        bool bInner = !s.empty() && s.back() == '+';
        CBox* c = NewBox(bInner ? s.substr(0, s.size() - 1).c_str() : s.c_str());
        pParent->AddChild(c);
        if (bInner) c->AddChild(NewBox("leaf"));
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
        std::unique_ptr<CBox> pRoot(NewBox("root"));
        AddChildren(pRoot.get(), c.children);
        auto drawn = Layout(pRoot.get(), c.rc);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].rc, c.rc);
        EXPECT_EQ(ChildRects(drawn, pRoot.get()), c.expected) << c.children.size();
    }
}

TEST(BoxMap, WorkedExampleStacked)
{
    std::unique_ptr<CBox> pBox(NewBox("trak"));
    AddChildren(pBox.get(), {"a+", "b+", "c"});
    auto drawn = Layout(pBox.get(), CRect(40, 8, 152, 292));
    std::vector<CRect> expected = {{48, 32, 144, 146}, {48, 154, 144, 268}, {48, 276, 144, 284}};
    EXPECT_EQ(ChildRects(drawn, pBox.get()), expected);
}

TEST(BoxMap, LabelFrameAndText)
{
    std::unique_ptr<CBox> pBox(NewBox("mo&v"));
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
    std::unique_ptr<CBox> pRoot(NewBox("root"));
    AddChildren(pRoot.get(), {"a", "b"});
    pRoot->GetFirstChild()->GetNextSibling()->AppendSibling(NewBox("c"));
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
    std::unique_ptr<CBox> pRoot(NewBox("root"));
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
    std::unique_ptr<CBox> pRoot(NewBox("root"));
    CBox* p = pRoot.get();
    for (int i = 0; i < 100000; ++i) {
        CBox* c = NewBox("nest");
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
    std::unique_ptr<CBox> pRoot(NewBox("root"));
    for (int i = 0; i < 1000; ++i) pRoot->AddChild(NewBox("free"));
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
