// SPDX-License-Identifier: Apache-2.0
// The viewer itself on a file of 1,000,000 boxes in one container: open to
// the first complete paint of the window, filling the tree bar (time and
// memory), and one repaint of the document window. And the details bar on a
// sample table of 1,000 and of 1,000,000 entries: selecting its stsz in the
// tree, decoding it, filling both panes and painting the bar.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

#include "res/AppResources.h"
#include "bench/BenchFiles.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"
#include "framework/Idle.h"
#include "app/MainFrm.h"
#include "app/MyTesseryApp.h"
#include "document/MyTesseryDoc.h"
#include "document/MyTesseryView.h"
#include "tests/boxmodel/SampleTableFixture.h"
#include "framework/Settings.h"
#include "tests/framework/TestUiSeam.h"

CMyTesseryApp theApp;

namespace {

std::string g_strFlatFile;

CMainFrame* Frame()
{
    return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
}

// Opens the file and paints the main window and everything in it once.
void BM_OpenToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        CDocument* pDoc = theApp.OpenDocumentFile(g_strFlatFile.c_str());
        if (!pDoc) state.SkipWithError("open failed");
        AfxRunIdle();
        Frame()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        state.PauseTiming();
        theApp.CloseAllDocuments(FALSE);
        AfxRunIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

// Opens the file as File Open does; null (and the benchmark skipped) on failure.
CMyTesseryDoc* OpenFile(benchmark::State& state, const std::string& strPath)
{
    CMyTesseryDoc* pDoc = dynamic_cast<CMyTesseryDoc*>(theApp.OpenDocumentFile(strPath.c_str()));
    if (!pDoc) state.SkipWithError("open failed");
    AfxRunIdle();
    return pDoc;
}

void BM_FillTreeBar(benchmark::State& state)
{
    CMyTesseryDoc* pDoc = OpenFile(state, g_strFlatFile);
    if (!pDoc) return;
    CBoxTreeBar* pBar = Frame()->GetBoxTreeBar();
    CTreeCtrl& tree = pBar->m_wndTree;
    size_t nBytes = 0;
    for (auto _ : state) {
        size_t nBefore = mallinfo2().uordblks;
        pBar->ClearTree();
        pBar->FillTree(MakeRootRef(pDoc->GetTree()));
        // Open the container of a million boxes too, as a user would, and show it.
        tree.Expand(tree.GetChildItem(tree.GetRootItem()), TVE_EXPAND);
        tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        nBytes = mallinfo2().uordblks - nBefore;
    }
    state.counters["fill_KB"] = (double)nBytes / 1024.0;
    state.counters["items_made"] = (double)tree.GetMadeItemCount();
    state.counters["rows"] = (double)tree.GetVisibleRowCount();
    theApp.CloseAllDocuments(FALSE);
    AfxRunIdle();
}
BENCHMARK(BM_FillTreeBar)->Unit(benchmark::kMillisecond);

// Walking down a file nested 20,000 deep in the tree bar, a level at a time,
// as a user opening item after item would: memory must not grow with the
// square of the depth.
void BM_ExpandDeepTree(benchmark::State& state)
{
    std::string strPath = bench::WriteTempFile("app-deep", bench::MakeDeepFile(20000));
    CMyTesseryDoc* pDoc = OpenFile(state, strPath);
    if (!pDoc) return;
    CBoxTreeBar* pBar = Frame()->GetBoxTreeBar();
    CTreeCtrl& tree = pBar->m_wndTree;
    size_t nBytes = 0;
    for (auto _ : state) {
        pBar->ClearTree();
        pBar->FillTree(MakeRootRef(pDoc->GetTree()));
        size_t nBefore = mallinfo2().uordblks;
        for (HTREEITEM h = tree.GetChildItem(pBar->m_hRootItem); h; h = tree.GetChildItem(h))
            tree.Expand(h, TVE_EXPAND);
        tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        nBytes = mallinfo2().uordblks - nBefore;
    }
    state.counters["grew_MB"] = (double)nBytes / (1024.0 * 1024.0);
    theApp.CloseAllDocuments(FALSE);
    AfxRunIdle();
    std::remove(strPath.c_str());
}
BENCHMARK(BM_ExpandDeepTree)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RepaintDocumentWindow(benchmark::State& state)
{
    if (!theApp.OpenDocumentFile(g_strFlatFile.c_str())) {
        state.SkipWithError("open failed");
        return;
    }
    AfxRunIdle();
    CFrameWnd* pChild = Frame()->GetActiveFrame();
    CView* pView = pChild->GetActiveView();
    for (auto _ : state) pView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    theApp.CloseAllDocuments(FALSE);
    AfxRunIdle();
}
BENCHMARK(BM_RepaintDocumentWindow)->Unit(benchmark::kMillisecond);

// The item reached from the root item through children of these texts.
HTREEITEM FindItem(CTreeCtrl& tree, std::initializer_list<const char*> texts)
{
    HTREEITEM h = tree.GetRootItem();
    for (const char* pszText : texts) {
        tree.Expand(h, TVE_EXPAND);
        HTREEITEM hChild = tree.GetChildItem(h);
        while (hChild && tree.GetItemText(hChild) != pszText) hChild = tree.GetNextSiblingItem(hChild);
        if (!hChild) return nullptr;
        h = hChild;
    }
    return h;
}

void BM_ShowTableDetails(benchmark::State& state)
{
    std::string strPath = bench::WriteTempFile("app-table-" + std::to_string(state.range(0)),
                                               fixture::MakeLargeSampleTableFile((int)state.range(0)));
    if (!OpenFile(state, strPath)) return;
    CTreeCtrl& tree = Frame()->GetBoxTreeBar()->m_wndTree;
    HTREEITEM hStsz = FindItem(tree, {"moov", "trak", "mdia", "minf", "stbl", "stsz"});
    CBoxDetailsBar* pBar = Frame()->GetBoxDetailsBar();
    if (!hStsz || !pBar) state.SkipWithError("no stsz item");
    for (auto _ : state) {
        tree.SelectItem(nullptr);
        tree.SelectItem(hStsz);
        // Renders the bar and both panes now, whether or not a screen shows them.
        QPixmap pixmap = pBar->GetWidget()->grab();
        benchmark::DoNotOptimize(pixmap);
    }
    state.counters["rows"] = (double)pBar->m_wndFields.GetRowCount();
    state.counters["box_MB"] = (double)pBar->GetDetails().GetSize() / (1024.0 * 1024.0);
    state.counters["bytes_shown"] = (double)pBar->m_wndHex.GetShownSize();
    theApp.CloseAllDocuments(FALSE);
    AfxRunIdle();
    std::remove(strPath.c_str());
}
BENCHMARK(BM_ShowTableDetails)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The details of the last of 1,000,000 boxes in one container: its path text
// walks the sibling chain once.
void BM_ShowLastOfAMillionSiblings(benchmark::State& state)
{
    if (!OpenFile(state, g_strFlatFile)) return;
    CTreeCtrl& tree = Frame()->GetBoxTreeBar()->m_wndTree;
    HTREEITEM hMoov = FindItem(tree, {"moov"});
    tree.Expand(hMoov, TVE_EXPAND);
    tree.SelectItem(tree.GetChildItem(hMoov));
    for (auto _ : state) {
        // From the first child with End (the box after moov) and Up, as a
        // user reaches it.
        tree.SelectItem(tree.GetChildItem(hMoov));
        QTest::keyClick(tree.GetClientWidget(), Qt::Key_End);
        QTest::keyClick(tree.GetClientWidget(), Qt::Key_Up);
    }
    CBoxDetailsBar* pBar = Frame()->GetBoxDetailsBar();
    state.counters["path_length"] = pBar->m_wndFields.GetRowText(0, 1).GetLength();
    theApp.CloseAllDocuments(FALSE);
    AfxRunIdle();
}
BENCHMARK(BM_ShowLastOfAMillionSiblings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    AfxSetSettingsFolder(dir.path().toUtf8().constData());
    CTestUiSeam seam;   // message boxes go to the error output
    seam.m_fnAnswer = [](const char* psz, UINT) {
        std::fprintf(stderr, "message: %s\n", psz);
        return IDOK;
    };
    RegisterAppResources();
    if (!theApp.InitInstance()) return 1;
    Frame()->MoveWindow(0, 0, 1280, 900);
    AfxRunIdle();
    g_strFlatFile = bench::WriteTempFile("app", bench::MakeFlatFile(1000000));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(g_strFlatFile.c_str());
    theApp.CloseAllDocuments(TRUE);
    theApp.m_pMainWnd->DestroyWindow();
    return 0;
}
