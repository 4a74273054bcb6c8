// SPDX-License-Identifier: Apache-2.0
// A sample in the details bar: its values and the table entries they came
// from as rows, its bytes highlighted in the hex pane and below them, under
// captions, the rows that hold those entries, marked; choosing an entry's
// row brings its bytes into view.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>

#include "framework/QtConvert.h"
#include "tests/boxmodel/SampleFilm.h"
#include "tests/treebar/DockedBar.h"
#include "treebar/BoxDetailsBar.h"

using namespace fixture;

namespace {

FILM_TRACK Track()
{
    FILM_TRACK t;
    t.nTimescale = 100;
    for (uint32_t i = 0; i < 40; ++i) {
        t.sizes.push_back(40 + i);
        t.durations.push_back(4);
        t.comps.push_back((int32_t)(i % 2) * 8);
    }
    t.bStss = true;
    t.syncs = {1, 21};
    t.chunks = {20, 20};
    return t;
}

struct SampleDetailsTest : ::testing::Test {
    CFrameWnd* m_pFrame = nullptr;   // deletes itself when destroyed
    CSampleFilm m_film{{Track()}};
    CIndexedFilm m_indexed{m_film.Bytes()};
    CBoxDetailsBar m_bar;

    void SetUp() override
    {
        m_pFrame = MakeShownFrame(CRect(50, 50, 1050, 850));
        ASSERT_TRUE(DockSizableBar(m_pFrame, &m_bar, "节点详情", CSize(500, 700), 124, AFX_IDW_DOCKBAR_RIGHT));
    }
    void TearDown() override
    {
        if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
    }
    const CTrackSamples& TrackSamples() { return m_indexed.m_index.GetTrack(0); }
    void Show(uint64_t n)
    {
        SAMPLE s;
        ASSERT_TRUE(TrackSamples().GetSample(n, &s));
        m_bar.ShowSample(TrackSamples().GetInfo(), s, TrackSamples().GetSources(n), &m_indexed.m_source);
    }
    int RowNamed(const std::string& strName)
    {
        for (int i = 0; i < m_bar.m_wndFields.GetRowCount(); ++i)
            if (m_bar.m_wndFields.GetRowText(i, 0) == strName.c_str()) return i;
        return -1;
    }
    std::string Value(const std::string& strName)
    {
        int n = RowNamed(strName);
        return n < 0 ? "-" : m_bar.m_wndFields.GetRowText(n, 1).str();
    }
    // Whether the hex pane paints any pixel of cr.
    bool Painted(COLORREF cr)
    {
        QImage image = static_cast<QAbstractScrollArea*>(m_bar.m_wndHex.GetClientWidget())->viewport()->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (ToQRgb(cr) & 0xFFFFFF)) return true;
        return false;
    }
};

}  // namespace

TEST_F(SampleDetailsTest, ASamplesValuesAndEntriesAreRows)
{
    Show(22);   // the second chunk's second sample: 61 bytes, no sync sample
    const FILM_SAMPLE& want = m_film.Expected(0)[21];
    EXPECT_EQ(Value("轨道"), "1（vide）");
    EXPECT_EQ(Value("样本"), "22");
    EXPECT_EQ(Value("解码时间"), "84（0.840 秒）");
    EXPECT_EQ(Value("合成时间"), "92（0.920 秒）");
    EXPECT_EQ(Value("大小"), "61");
    EXPECT_EQ(Value("同步"), "否");
    EXPECT_EQ(Value("块"), "2");
    CString strOffset;
    strOffset.Format("%llu (0x%llX)", (unsigned long long)want.nOffset, (unsigned long long)want.nOffset);
    EXPECT_EQ(Value("偏移"), strOffset.str());
    // Its size's entry holds 61; its chunk's offset entry the chunk's first byte.
    int64_t nStsz = m_film.OffsetOf("moov/trak/mdia/minf/stbl/stsz");
    CString strSize;
    strSize.Format("00 00 00 3D（偏移 0x%llX，4 字节）", (unsigned long long)(nStsz + 20 + 4 * 21));
    EXPECT_EQ(Value("stsz 条目[21]"), strSize.str());
    EXPECT_NE(RowNamed("stco 条目[1]"), -1);
    EXPECT_NE(RowNamed("stsc 条目[0]"), -1);
    EXPECT_NE(RowNamed("stts 条目[0]"), -1);
    EXPECT_NE(RowNamed("ctts 条目[21]"), -1);
    EXPECT_EQ(RowNamed("stss 条目[1]"), -1);   // not a sync sample
    const CBoxDetails& d = m_bar.GetDetails();
    EXPECT_EQ(d.GetSampleNumber(), 22u);
    EXPECT_EQ(d.GetBytesOffset(), (int64_t)want.nOffset);
    EXPECT_EQ(d.GetBytesSize(), 61);
    unsigned char first = 0;
    ASSERT_EQ(d.ReadBytes(d.GetBytesOffset(), &first, 1), 1u);
    EXPECT_EQ(first, (unsigned char)(21));   // the film's bytes of sample 22
    // Each entry's bytes lie in the rows shown below, whole.
    ASSERT_EQ(d.GetMarks().size(), 5u);
    for (const auto& mark : d.GetMarks()) {
        bool bIn = false;
        for (const BYTE_RUN& run : d.GetMoreBytes())
            bIn = bIn || (mark.first >= run.nOffset && mark.first + mark.second <= run.nOffset + run.nSize);
        EXPECT_TRUE(bIn) << mark.first;
    }
    for (const BYTE_RUN& run : d.GetMoreBytes()) {
        EXPECT_EQ(run.nOffset % 16, 0);
        EXPECT_EQ(run.nSize % 16, 0);
        std::string strRun((size_t)run.nSize, '\0');
        ASSERT_EQ(d.ReadBytes(run.nOffset, strRun.data(), (uint32_t)run.nSize), (uint32_t)run.nSize);
        EXPECT_EQ(strRun, m_film.Bytes().substr((size_t)run.nOffset, (size_t)run.nSize));
    }
}

TEST_F(SampleDetailsTest, TheHexPaneShowsTheSampleThenEachRunOfEntriesUnderItsCaption)
{
    Show(21);   // a sync sample: stss's entry too
    const CBoxDetails& d = m_bar.GetDetails();
    ASSERT_EQ(d.GetMarks().size(), 6u);
    int64_t nRows = m_bar.m_wndHex.GetLayout().GetRowCount();
    for (size_t k = 0; k < d.GetMoreBytes().size(); ++k) {
        EXPECT_EQ(m_bar.m_wndHex.GetMoreCaptionRow(k), nRows) << k;
        nRows += 1 + m_bar.m_wndHex.GetMoreLayout(k).GetRowCount();
    }
    EXPECT_EQ(m_bar.m_wndHex.GetRowCount(), nRows);
    EXPECT_NE(m_bar.m_wndHex.GetCaption().str().find("样本 21 的字节"), std::string::npos);
    EXPECT_TRUE(Painted(CHexPane::kHeaderColour));   // the sample's bytes
    EXPECT_TRUE(Painted(CHexPane::kMarkColour));     // its entries
    EXPECT_FALSE(Painted(CHexPane::kFieldColour));
    // Choosing the stss entry's row highlights it, brought into view.
    int nRow = RowNamed("stss 条目[1]");
    ASSERT_GE(nRow, 0);
    m_bar.m_wndFields.SelectRow(nRow);
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightSize(), 4);
    EXPECT_TRUE(Painted(CHexPane::kFieldColour));
    EXPECT_EQ(m_bar.m_wndHex.GetCaption().str().find("不在显示的字节中"), std::string::npos);
}

TEST_F(SampleDetailsTest, TheWholeFileShowsASamplesEntriesWhereTheyLie)
{
    Show(21);
    const CBoxDetails& d = m_bar.GetDetails();
    ASSERT_FALSE(d.GetMoreBytes().empty());
    m_bar.m_wndHex.ShowWholeFile(TRUE);
    // No runs below: every row is the file's, the sample's row among them.
    const int64_t nPerRow = m_bar.m_wndHex.GetLayout().GetBytesPerRow();
    EXPECT_EQ(m_bar.m_wndHex.GetRowCount(), ((int64_t)m_film.Bytes().size() + nPerRow - 1) / nPerRow);
    EXPECT_NE(m_bar.m_wndHex.GetCaption().str().find("样本 21"), std::string::npos);
    // The stsz entry, chosen, comes into view in place and shows marked beside the field colour.
    int nRow = RowNamed("stsz 条目[20]");
    ASSERT_GE(nRow, 0);
    m_bar.m_wndFields.SelectRow(nRow);
    const int64_t nStsz = m_film.OffsetOf("moov/trak/mdia/minf/stbl/stsz");
    EXPECT_EQ(m_bar.m_wndHex.GetHighlightOffset(), nStsz + 20 + 4 * 20);
    EXPECT_LE(m_bar.m_wndHex.GetTopRow(), (nStsz + 20 + 4 * 20) / nPerRow);
    EXPECT_TRUE(Painted(CHexPane::kFieldColour));
    EXPECT_TRUE(Painted(CHexPane::kMarkColour));
    // Back to the sample: the runs again.
    m_bar.m_wndHex.ShowWholeFile(FALSE);
    EXPECT_GT(m_bar.m_wndHex.GetRowCount(), m_bar.m_wndHex.GetLayout().GetRowCount());
}

TEST_F(SampleDetailsTest, TheRowAtTheTopStaysThereShownBothWays)
{
    // A short pane, so that the rows of the entries can be at its top.
    m_pFrame->MoveWindow(CRect(50, 50, 1050, 330));
    m_pFrame->RecalcLayout();
    Show(21);
    CHexPane& hex = m_bar.m_wndHex;
    const std::vector<BYTE_RUN>& runs = m_bar.GetDetails().GetMoreBytes();
    ASSERT_FALSE(runs.empty());
    auto* pScroll = static_cast<QAbstractScrollArea*>(hex.GetClientWidget())->verticalScrollBar();
    pScroll->setValue(pScroll->maximum());
    const int64_t nTop = hex.GetTopRow();
    ASSERT_GT(nTop, hex.GetMoreCaptionRow(0)) << "the pane shows every row";
    // The run whose rows are at the top, and the bytes of its row there.
    size_t k = runs.size() - 1;
    while (hex.GetMoreCaptionRow(k) > nTop) --k;
    hex.ShowWholeFile(TRUE);
    const int64_t nByte = hex.GetTopRow() * hex.GetLayout().GetBytesPerRow();
    EXPECT_GE(nByte, runs[k].nOffset);
    EXPECT_LT(nByte, runs[k].nOffset + runs[k].nSize);
    hex.ShowWholeFile(FALSE);
    EXPECT_EQ(hex.GetTopRow(), nTop);
}
