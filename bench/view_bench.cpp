// SPDX-License-Identifier: Apache-2.0
// The box map on a file of 1,000,000 boxes in one container: open to the first
// complete picture, and one repaint of the whole map; the paint of a deeply
// nested file; the byte map against the specified picture; and one printed page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BenchFiles.h"
#include "boxmodel/Box.h"
#include "framework/ImageDC.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "framework/PainterDC.h"
#include "tests/framework/TestUiSeam.h"
#include "framework/View.h"

namespace {

const CRect kClient(0, 0, 1200, 900);

void Paint(CMyTesseryDoc& doc, CImageDC& dc)
{
    CMyTesseryView::DrawPicture(&dc, doc.GetBoxCount(), doc.m_pRoot, kClient, true);
}

void BM_OpenToFirstPaint(benchmark::State& state)
{
    std::string strPath = bench::WriteTempFile("view-open", bench::MakeFlatFile(1000000));
    for (auto _ : state) {
        auto pDoc = std::make_unique<CMyTesseryDoc>();
        if (!pDoc->OnOpenDocument(strPath.c_str())) state.SkipWithError("open failed");
        CImageDC dc(kClient.Width(), kClient.Height());
        Paint(*pDoc, dc);
        benchmark::DoNotOptimize(dc.GetImage().bits());
        state.PauseTiming();
        pDoc.reset();
        state.ResumeTiming();
    }
    std::remove(strPath.c_str());
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_RepaintWholeMap(benchmark::State& state)
{
    std::string strPath = bench::WriteTempFile("view-paint", bench::MakeFlatFile(1000000));
    CMyTesseryDoc doc;
    if (!doc.OnOpenDocument(strPath.c_str())) state.SkipWithError("open failed");
    CImageDC dc(kClient.Width(), kClient.Height());
    for (auto _ : state) {
        Paint(doc, dc);
        benchmark::DoNotOptimize(dc.GetImage().bits());
    }
    std::remove(strPath.c_str());
}
BENCHMARK(BM_RepaintWholeMap)->Unit(benchmark::kMillisecond);

// A file nested 100,000 deep: most of its boxes lie deeper than the view can
// show, so what they cost must follow what is visible.
void BM_PaintDeepFile(benchmark::State& state)
{
    std::string strPath = bench::WriteTempFile("view-deep", bench::MakeDeepFile(100000));
    CMyTesseryDoc doc;
    if (!doc.OnOpenDocument(strPath.c_str())) state.SkipWithError("open failed");
    const CRect rcClient(0, 0, 1600, 1000);
    CImageDC dc(rcClient.Width(), rcClient.Height());
    for (auto _ : state) {
        CMyTesseryView::DrawPicture(&dc, doc.GetBoxCount(), doc.m_pRoot, rcClient, true);
        benchmark::DoNotOptimize(dc.GetImage().bits());
    }
    std::remove(strPath.c_str());
}
BENCHMARK(BM_PaintDeepFile)->Unit(benchmark::kMillisecond);

// The byte map against the specified picture, both painted at 1600x1000 in
// each iteration, on a file of 1,000,000 boxes in one container (range 0),
// on the file nested 100,000 deep (range 1), and on 100,000 boxes in one
// container (range 2: each box large enough to be drawn). Counters: each picture's time of
// one paint and their ratio (the byte map's over the specified picture's).
void BM_ByteMapAgainstSpecified(benchmark::State& state)
{
    const int64_t nCase = state.range(0);
    std::string strPath = bench::WriteTempFile(
        "view-bytes", nCase == 1 ? bench::MakeDeepFile(100000) : bench::MakeFlatFile(nCase == 0 ? 1000000 : 100000));
    CMyTesseryDoc doc;
    if (!doc.OnOpenDocument(strPath.c_str())) state.SkipWithError("open failed");
    const CRect rcClient(0, 0, 1600, 1000);
    CImageDC dc(rcClient.Width(), rcClient.Height());
    using Clock = std::chrono::steady_clock;
    double dSpecified = 0, dBytes = 0;
    for (auto _ : state) {
        for (bool bBytes : {false, true}) {
            Clock::time_point t0 = Clock::now();
            CMyTesseryView::DrawPicture(&dc, doc.GetBoxCount(), doc.m_pRoot, rcClient, true, bBytes);
            benchmark::DoNotOptimize(dc.GetImage().bits());
            double d = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            (bBytes ? dBytes : dSpecified) += d;
        }
    }
    double n = (double)state.iterations();
    state.counters["specified_ms"] = dSpecified / n;
    state.counters["bytes_ms"] = dBytes / n;
    state.counters["ratio"] = dSpecified > 0 ? dBytes / dSpecified : 0;
    std::remove(strPath.c_str());
}
BENCHMARK(BM_ByteMapAgainstSpecified)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One page of the map of 100,000 boxes printed to a PDF file: the vector
// page (range 1) against a page image of the print resolution put on the page
// as one picture (range 0). Counters: the file's size in bytes.
void BM_PrintPageToPdf(benchmark::State& state)
{
    const bool bVector = state.range(0) != 0;
    std::string strPath = bench::WriteTempFile("view-print", bench::MakeFlatFile(100000));
    CMyTesseryDoc doc;
    if (!doc.OnOpenDocument(strPath.c_str())) state.SkipWithError("open failed");
    QString strPdf = QString::fromStdString(strPath) + ".pdf";
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(strPdf);
        QPainter painter(&printer);
        QRectF rcPage = printer.pageLayout().paintRectPixels(AFX_PRINT_DPI);
        CRect rcArea(0, 0, (int)rcPage.width(), (int)rcPage.height());
        if (bVector) {
            CPainterDC dc(&painter, rcArea.Width(), rcArea.Height());
            CMyTesseryView::DrawPicture(&dc, doc.GetBoxCount(), doc.m_pRoot, rcArea, false);
        } else {
            CImageDC dc(rcArea.Width(), rcArea.Height());
            dc.SetPrinting(true);
            CMyTesseryView::DrawPicture(&dc, doc.GetBoxCount(), doc.m_pRoot, rcArea, false);
            painter.drawImage(QRect(QPoint(0, 0), painter.viewport().size()), dc.GetImage());
        }
        painter.end();
    }
    state.counters["pdf_bytes"] = (double)QFileInfo(strPdf).size();
    QFile::remove(strPdf);
    std::remove(strPath.c_str());
}
BENCHMARK(BM_PrintPageToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CTestUiSeam seam;   // message boxes go to the error output
    seam.m_fnAnswer = [](const char* psz, UINT) {
        std::fprintf(stderr, "message: %s\n", psz);
        return IDOK;
    };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
