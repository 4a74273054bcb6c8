// SPDX-License-Identifier: Apache-2.0
// The samples bar on a track of 10,000,000 samples: shown (the track
// indexed, its chart and list made and painted) and scrolled to its last
// sample, painted again. Target: under 100 ms. Two tracks: a video track's
// tables (a size, a composition offset, chunks of a few samples: every
// table as long as the track) and raw audio's (one size, one chunk entry).
// The same once the track is indexed, to tell the index from the view.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <cstdio>

#include "bench/SampleBenchFilms.h"
#include "boxmodel/FileByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/samples/SampleIndex.h"
#include "tests/framework/TestUiSeam.h"
#include "tests/treebar/DockedBar.h"
#include "treebar/SamplesBar.h"

namespace {

constexpr uint64_t kSamples = 10000000;

// Shows the track, scrolls to its end and paints the bar's panes each time.
void OpenAndScroll(benchmark::State& state, const std::string& strPath, bool bIndexedBefore)
{
    CFileByteSource source;
    source.Open(strPath, nullptr, INT64_MAX);
    SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
    CBoxTreeRef pTree(std::move(scan.pTree));
    CFrameWnd* pFrame = fixture::MakeShownFrame(CRect(0, 0, 1400, 900));
    CSamplesBar bar;
    if (!pFrame || !fixture::DockSizableBar(pFrame, &bar, "样本", CSize(600, 450), 127, AFX_IDW_DOCKBAR_BOTTOM))
        state.SkipWithError("no bar");
    auto Paint = [&bar] {
        bar.m_wndChart.GetClientWidget()->repaint();
        static_cast<QAbstractScrollArea*>(bar.m_wndList.GetClientWidget())->viewport()->repaint();
    };
    // Indexed before: the bar's index kept, the view made again.
    if (bIndexedBefore) bar.ShowTree(pTree, &source);
    for (auto _ : state) {
        if (bIndexedBefore) {
            bar.ShowTrack(0);
        } else {
            bar.ShowTree(pTree, &source);
        }
        Paint();
        bar.m_wndList.SelectSample(kSamples);
        Paint();
        if (bar.m_wndList.GetTopSample() + (uint64_t)bar.m_wndList.GetPageRows() != kSamples + 1)
            state.SkipWithError("not at the end");
    }
    state.counters["rows_in_view"] = bar.m_wndList.GetPageRows();
    pFrame->DestroyWindow();
    std::remove(strPath.c_str());
}

void BM_ShowAndScroll10MVideo(benchmark::State& state) { OpenAndScroll(state, bench::WriteProgressiveFilm(kSamples), false); }
BENCHMARK(BM_ShowAndScroll10MVideo)->Unit(benchmark::kMillisecond);
void BM_ShowAndScroll10MAudio(benchmark::State& state) { OpenAndScroll(state, bench::WriteConstantFilm(kSamples), false); }
BENCHMARK(BM_ShowAndScroll10MAudio)->Unit(benchmark::kMillisecond);
void BM_ShowAndScroll10MVideoIndexed(benchmark::State& state)
{
    OpenAndScroll(state, bench::WriteProgressiveFilm(kSamples), true);
}
BENCHMARK(BM_ShowAndScroll10MVideoIndexed)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CTestUiSeam seam;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
