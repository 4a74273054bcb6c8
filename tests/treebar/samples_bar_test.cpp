// SPDX-License-Identifier: Apache-2.0
// The samples bar docked at the bottom of a frame: its tracks listed, a
// track's samples in the list and the chart, a sample chosen (in the list,
// by a click in the chart) told to the sink with its table entries; the chart
// paints sync samples and the chosen one where its data puts them; a track of
// 10,000,000 samples scrolls to its end at once; a hidden bar indexes nothing
// until it shows; what was wrong with a track's tables shows in its line.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>
#include <fstream>
#include <sstream>

#include "boxmodel/MemoryByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/samples/SampleIndex.h"
#include "framework/QtConvert.h"
#include "tests/boxmodel/SampleFilm.h"
#include "tests/treebar/DockedBar.h"
#include "treebar/SampleText.h"
#include "treebar/SamplesBar.h"

using namespace fixture;

namespace {

struct CChosenSamples final : CSampleSink {
    std::vector<uint32_t> m_vecTracks;
    std::vector<SAMPLE> m_vecSamples;
    std::vector<std::vector<SAMPLE_SOURCE>> m_vecSources;
    void OnSampleChosen(const TRACK_INFO& track, const SAMPLE& sample, const std::vector<SAMPLE_SOURCE>& sources) override
    {
        m_vecTracks.push_back(track.nTrackId);
        m_vecSamples.push_back(sample);
        m_vecSources.push_back(sources);
    }
};

std::string ReadFilm(const char* pszName)
{
    std::ifstream in(std::string(TESSERY_SAMPLES_DIR) + "/" + pszName, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A track of n samples of one byte each in one chunk: its tables are a few
// entries whatever n is.
std::string OneByteSamples(uint32_t n)
{
    std::string stbl = Box("stbl", FullBox("stsd", 0, 0, U32(0)) + FullBox("stts", 0, 0, U32(1) + U32(n) + U32(1)) +
                                       FullBox("stsc", 0, 0, U32(1) + U32(1) + U32(n) + U32(1)) +
                                       FullBox("stsz", 0, 0, U32(1) + U32(n)) + FullBox("stco", 0, 0, U32(1) + U32(0)));
    std::string moov = Box("moov", Box("trak", FullBox("tkhd", 0, 3, Zeros(8) + U32(7) + Zeros(68)) +
                                                   Box("mdia", FullBox("mdhd", 0, 0, Zeros(8) + U32(48000) + Zeros(8)) +
                                                                   FullBox("hdlr", 0, 0, Zeros(4) + "soun" + Zeros(13)) +
                                                                   Box("minf", stbl))));
    std::string head = Box("ftyp", "isom" + U32(0) + "isom") + moov;
    std::string file = head + U32(8 + n) + "mdat" + std::string(n, 'x');
    // The chunk begins after the mdat's header.
    size_t nStco = file.find("stco") + 4 + 4 + 4;
    file.replace(nStco, 4, U32((uint32_t)(head.size() + 8)));
    return file;
}

struct SamplesBarTest : ::testing::Test {
    CFrameWnd* m_pFrame = nullptr;   // deletes itself when destroyed
    CChosenSamples m_sink;
    std::unique_ptr<CMemoryByteSource> m_pSource;
    CBoxTreeRef m_pTree;
    std::unique_ptr<CSamplesBar> m_pBar;   // after what it reads: it goes first

    void SetUp() override
    {
        m_pFrame = MakeShownFrame(CRect(50, 50, 1250, 850));
        m_pBar = std::make_unique<CSamplesBar>(&m_sink);
        ASSERT_TRUE(DockSizableBar(m_pFrame, m_pBar.get(), "样本", CSize(600, 400), 127, AFX_IDW_DOCKBAR_BOTTOM));
    }
    void TearDown() override
    {
        if (m_pFrame && m_pFrame->m_hWnd) m_pFrame->DestroyWindow();
        m_pBar.reset();
    }
    void Load(std::string strBytes)
    {
        m_pSource = std::make_unique<CMemoryByteSource>(std::move(strBytes));
        SCAN_RESULT scan = ScanFile(*m_pSource, EScanRules::Standard);
        m_pTree = CBoxTreeRef(std::move(scan.pTree));
        m_pBar->ShowTree(m_pTree, m_pSource.get());
    }
    QWidget* ChartWidget() { return m_pBar->m_wndChart.GetClientWidget(); }
    QWidget* ListViewport() { return static_cast<QAbstractScrollArea*>(m_pBar->m_wndList.GetClientWidget())->viewport(); }
    // The reference: the same file's index, made apart.
    SAMPLE Reference(size_t nTrack, uint64_t nNumber)
    {
        CSampleIndex index(m_pTree->GetRoot(), m_pSource.get());
        SAMPLE s;
        EXPECT_TRUE(index.GetTrack(nTrack).GetSample(nNumber, &s));
        return s;
    }
};

}  // namespace

TEST_F(SamplesBarTest, ListsTheTracksAndTheSamplesOfTheFirst)
{
    Load(ReadFilm("index/bframes.mp4"));
    ASSERT_EQ(m_pBar->m_wndTracks.GetCount(), 2);
    EXPECT_EQ(m_pBar->m_wndTracks.GetText(0), "轨道 1（vide）");
    EXPECT_EQ(m_pBar->m_wndTracks.GetText(1), "轨道 2（soun）");
    EXPECT_EQ(m_pBar->m_wndTracks.GetSelected(), 0);
    EXPECT_EQ(m_pBar->m_wndList.GetRowCount(), 75u);
    EXPECT_EQ(m_pBar->m_wndTracks.GetInfo().str().substr(0, m_pBar->m_wndTracks.GetInfo().str().find("；")),
              "75 个样本，时间刻度 12800");
    EXPECT_NE(m_pBar->m_wndTracks.GetInfo().str().find("编辑列表 1 项，从媒体时间 1024"), std::string::npos)
        << m_pBar->m_wndTracks.GetInfo().str();
    SAMPLE s = Reference(0, 2);
    for (int c = 0; c < kSampleColumns; ++c) EXPECT_EQ(m_pBar->m_wndList.GetCellText(2, c), SampleCellText(s, c, 12800));
    EXPECT_EQ(m_pBar->m_wndList.GetCellText(2, kSampleCompositionTime), "2560");
    EXPECT_EQ(m_pBar->m_wndList.GetCellText(1, kSampleSync), "是");
    // Another track chosen: its samples.
    m_pBar->m_wndTracks.Select(1);
    EXPECT_EQ(m_pBar->GetShownTrack(), 1);
    EXPECT_EQ(m_pBar->m_wndList.GetRowCount(), 48u);
    EXPECT_EQ(m_pBar->m_wndList.GetSelectedSample(), 0u);
}

TEST_F(SamplesBarTest, ASampleChosenInTheListOrTheChartIsToldWithItsEntries)
{
    Load(ReadFilm("index/bframes.mp4"));
    // By the keys: the first row, then down to the fifth.
    QWidget* pList = m_pBar->m_wndList.GetClientWidget();
    QTest::mouseClick(ListViewport(), Qt::LeftButton, {},
                      QPoint(20, m_pBar->m_wndList.GetRowRect(1).CenterPoint().y - ListViewport()->mapTo(pList, QPoint()).y()));
    for (int i = 0; i < 4; ++i) QTest::keyClick(pList, Qt::Key_Down);
    ASSERT_EQ(m_sink.m_vecSamples.size(), 5u);
    EXPECT_EQ(m_sink.m_vecSamples.front().nNumber, 1u);
    const SAMPLE& s = m_sink.m_vecSamples.back();
    EXPECT_EQ(s.nNumber, 5u);
    EXPECT_EQ(m_sink.m_vecTracks.back(), 1u);
    EXPECT_EQ(s.nOffset, Reference(0, 5).nOffset);
    EXPECT_EQ(m_pBar->m_wndList.GetSelectedSample(), 5u);
    bool bSize = false;
    for (const SAMPLE_SOURCE& src : m_sink.m_vecSources.back())
        bSize = bSize || (std::string(src.type, 4) == "stsz" && src.nEntry == 4);
    EXPECT_TRUE(bSize);

    // A click in the chart, in its last column: the sample there.
    const CSampleChartData& data = m_pBar->m_wndChart.GetData();
    int nLast = (int)data.GetColumns().size() - 1;
    CRect rc = m_pBar->m_wndChart.GetColumnRect(nLast);
    QTest::mouseClick(ChartWidget(), Qt::LeftButton, {}, QPoint(rc.left + 1, rc.top + 5));
    uint64_t nWanted = data.SampleAt(nLast);
    EXPECT_GT(nWanted, 60u);
    EXPECT_EQ(m_pBar->m_wndList.GetSelectedSample(), nWanted);
    EXPECT_EQ(m_sink.m_vecSamples.back().nNumber, nWanted);
    // It is in view.
    EXPECT_FALSE(m_pBar->m_wndList.GetRowRect(nWanted).IsRectEmpty());
}

TEST_F(SamplesBarTest, TheChartPaintsSyncSamplesAndTheChosenOneWhereItsDataPutsThem)
{
    Load(ReadFilm("index/bframes.mp4"));
    m_pBar->m_wndList.SelectSample(30);
    const CSampleChartData& data = m_pBar->m_wndChart.GetData();
    ASSERT_TRUE(data.IsByTime());
    QImage image = ChartWidget()->grab().toImage();
    const CRect rcPlot = m_pBar->m_wndChart.GetPlotRect();
    auto Is = [&](int x, int y, COLORREF cr) { return (image.pixel(x, y) & 0xFFFFFF) == (ToQRgb(cr) & 0xFFFFFF); };
    int nSync = 0;
    SAMPLE s;
    m_pBar->GetShownSamples()->GetSample(30, &s);
    const int nChosen = data.ColumnOf(s);
    for (int k = 0; k < (int)data.GetColumns().size(); ++k) {
        CRect rc = m_pBar->m_wndChart.GetColumnRect(k);
        // Right of the chosen line, which covers a column's left two pixels.
        int x = rc.right - 1;
        EXPECT_EQ(Is(x, rcPlot.bottom + 4, CSampleChart::kSyncColour), data.GetColumns()[(size_t)k].bSync) << "column " << k;
        nSync += data.GetColumns()[(size_t)k].bSync;
        if (data.GetColumns()[(size_t)k].nLargest == data.GetLargest()) {
            EXPECT_TRUE(Is(x, rcPlot.top + 1, CSampleChart::kBarColour)) << "the largest reaches the top, column " << k;
        }
        EXPECT_EQ(Is(rc.left, rcPlot.top + 1, CSampleChart::kChosenColour), k == nChosen) << "column " << k;
    }
    // 75 frames with a key frame every 25: three of them.
    EXPECT_EQ(nSync, 3);
}

TEST_F(SamplesBarTest, ATrackOfTenMillionSamplesScrollsToItsEndAtOnce)
{
    Load(OneByteSamples(10000000));
    ASSERT_EQ(m_pBar->m_wndList.GetRowCount(), 10000000u);
    m_pBar->m_wndList.SelectSample(10000000);
    int nPage = m_pBar->m_wndList.GetPageRows();
    ASSERT_GT(nPage, 3);
    EXPECT_EQ(m_pBar->m_wndList.GetTopSample(), 10000000u - (uint64_t)nPage + 1);
    EXPECT_FALSE(m_pBar->m_wndList.GetRowRect(10000000).IsRectEmpty());
    EXPECT_EQ(m_pBar->m_wndList.GetCellText(10000000, kSampleNumber), "10000000");
    EXPECT_EQ(m_pBar->m_wndList.GetCellText(10000000, kSampleSeconds), "208.333");
    // Too many samples to walk for the chart: its columns go by sample number.
    EXPECT_FALSE(m_pBar->m_wndChart.GetData().IsByTime());
    EXPECT_EQ(m_sink.m_vecSamples.back().nOffset + 1, m_pSource->GetSize());
}

TEST_F(SamplesBarTest, AHiddenBarIndexesNothingUntilItShows)
{
    m_pFrame->ShowControlBar(m_pBar.get(), FALSE, FALSE);
    Load(ReadFilm("index/bframes.mp4"));
    EXPECT_EQ(m_pBar->GetIndex(), nullptr);
    EXPECT_EQ(m_pBar->m_wndTracks.GetCount(), 0);
    m_pFrame->ShowControlBar(m_pBar.get(), TRUE, FALSE);
    m_pBar->Refresh();
    ASSERT_NE(m_pBar->GetIndex(), nullptr);
    EXPECT_EQ(m_pBar->m_wndTracks.GetCount(), 2);
    // A tree gone: nothing listed, nothing held.
    m_pBar->ShowTree(nullptr, nullptr);
    EXPECT_EQ(m_pBar->GetIndex(), nullptr);
    EXPECT_EQ(m_pBar->m_wndList.GetRowCount(), 0u);
    EXPECT_EQ(m_pBar->m_wndTracks.GetCount(), 0);
}

TEST_F(SamplesBarTest, WhatWasWrongWithATracksTablesShowsInItsLine)
{
    FILM_TRACK t;
    t.sizes = {10, 20, 30};
    t.durations = {5, 5, 5};
    t.chunks = {1, 1, 1};
    CSampleFilm film({t});
    film.Patch("moov/trak/mdia/minf/stbl/stco", 24, 0xfffffff0u);
    Load(film.Bytes());
    EXPECT_EQ(m_pBar->m_wndList.GetRowCount(), 2u);
    std::string strInfo = m_pBar->m_wndTracks.GetInfo().str();
    EXPECT_NE(strInfo.find("2 个样本"), std::string::npos) << strInfo;
    EXPECT_NE(strInfo.find("注意：stco（偏移"), std::string::npos) << strInfo;
    EXPECT_NE(strInfo.find("样本 3 的字节"), std::string::npos) << strInfo;
}

TEST(SampleText, SecondsAndCells)
{
    EXPECT_EQ(SecondsText(0, 1000), "0.000");
    EXPECT_EQ(SecondsText(1999, 1000), "1.999");
    EXPECT_EQ(SecondsText(-512, 12800), "-0.040");
    EXPECT_EQ(SecondsText(INT64_MAX, 1), "9223372036854775807.000");
    EXPECT_EQ(SecondsText(7, 3), "2.333");
    EXPECT_EQ(SecondsText(7, 0), "—");
    SAMPLE s;
    s.nNumber = 4;
    s.nFragment = 2;
    s.bSync = false;
    EXPECT_EQ(SampleCellText(s, kSampleSource, 1), "片段 2");
    EXPECT_EQ(SampleCellText(s, kSampleSync, 1), "");
    s.nChunk = 9;
    EXPECT_EQ(SampleCellText(s, kSampleSource, 1), "块 9");
}

TEST(SampleChartData, ColumnsOfEqualTimesHoldTheirLargestAndTheirSyncSamples)
{
    // 100 samples of 10 ticks, sizes rising, a sync sample at 5, 37 and 38:
    // in 10 columns of 100 ticks, column k holds samples 10k + 1 to 10k + 10.
    FILM_TRACK t;
    for (uint32_t i = 0; i < 100; ++i) {
        t.sizes.push_back(i + 1);
        t.durations.push_back(10);
    }
    t.bStss = true;
    t.syncs = {5, 37, 38};
    t.chunks = {100};
    CIndexedFilm film(CSampleFilm({t}).Bytes());
    const CTrackSamples& track = film.m_index.GetTrack(0);
    CSampleChartData data;
    data.Build(&track, 10);
    ASSERT_TRUE(data.IsByTime());
    EXPECT_EQ(data.GetFirstTime(), 0);
    EXPECT_EQ(data.GetEndTime(), 1000);
    EXPECT_EQ(data.GetLargest(), 100u);
    ASSERT_EQ(data.GetColumns().size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const CHART_COLUMN& c = data.GetColumns()[(size_t)k];
        EXPECT_EQ(c.nFirst, 10u * k + 1) << k;
        EXPECT_EQ(c.nLargest, 10u * k + 10) << k;
        EXPECT_EQ(c.bSync, k == 0 || k == 3) << k;
    }
    SAMPLE s;
    ASSERT_TRUE(track.GetSample(57, &s));
    EXPECT_EQ(data.ColumnOf(s), 5);
    EXPECT_EQ(data.SampleAt(5), 51u);
    EXPECT_EQ(data.SampleAt(99), 91u);   // past the last column: the last
    // More columns than samples: the empty ones choose their neighbour's.
    data.Build(&track, 250);
    EXPECT_EQ(data.GetColumns()[1].nFirst, 0u);
    EXPECT_EQ(data.SampleAt(1), 1u);
}

TEST(SampleChartData, ATrackTooLongToWalkGoesBySampleNumber)
{
    // One byte a sample, no stss: the columns' heights from the blocks, every column a sync one.
    const uint32_t n = (uint32_t)CSampleChartData::kExactLimit + 4000;
    std::string strBytes = OneByteSamples(n);
    CMemoryByteSource source(strBytes);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    CSampleIndex index(scan.pTree->GetRoot(), &source);
    CSampleChartData data;
    data.Build(&index.GetTrack(0), 100);
    ASSERT_FALSE(data.IsByTime());
    for (int k = 0; k < 100; ++k) {
        const CHART_COLUMN& c = data.GetColumns()[(size_t)k];
        EXPECT_EQ(c.nFirst, 1 + (uint64_t)k * n / 100) << k;
        EXPECT_EQ(c.nLargest, 1u) << k;
        EXPECT_TRUE(c.bSync) << k;   // no stss: every sample
    }
    SAMPLE s;
    ASSERT_TRUE(index.GetTrack(0).GetSample(n, &s));
    EXPECT_EQ(data.ColumnOf(s), 99);
}
