// SPDX-License-Identifier: Apache-2.0
#include "framework/View.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/MsgBox.h"
#include "framework/PainterDC.h"
#include "framework/PrintInfo.h"
#include "framework/WinApp.h"
#include "framework/WindowDC.h"
#include "framework/WndClass.h"

// Ties a window to its document and lets OnDraw serve both screen and paper. A view joins the
// document named in its creation context in OnCreate and leaves it in the destructor. The print
// commands fill a CPrintInfo, pass it through OnPreparePrinting and run PrintPages, which brackets
// the pages with OnBeginPrinting and OnEndPrinting; preview runs the same loop whenever its dialog
// asks for pages.
IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) cs.lpszClass = AFX_WNDFRAMEORVIEW;
    // A view's border is the sunken client edge.
    if (cs.style & WS_BORDER) {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // The pointer is cast unchecked, so whoever creates a view must pass a CCreateContext or null.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // The frame must not keep an active view whose window is going away.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

// The view ends with its window, so it must be allocated with new and not be touched after this
// call.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this) SetFocus();
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::IsSelected(const CObject*) const { return FALSE; }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own handlers come first; the document gets only what they leave.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (!pInfo->m_pPrinter) pInfo->m_pPrinter = pApp ? pApp->GetPrinter() : nullptr;
    if (!pInfo->m_pPrinter) return FALSE;
    if (pInfo->m_bPreview || pInfo->m_bDirect) return TRUE;
    QPrintDialog dlg(pInfo->m_pPrinter, GetWidget());
    dlg.setWindowTitle(QString::fromUtf8("打印"));
    dlg.setMinMax((int)pInfo->GetMinPage(), (int)pInfo->GetMaxPage());
    if (AfxExecDialog(&dlg) != QDialog::Accepted) return FALSE;
    // Any other choice in the dialog leaves the job's page range as it was.
    if (dlg.printRange() == QAbstractPrintDialog::PageRange)
        pInfo->SetPageRange((UINT)dlg.fromPage(), (UINT)dlg.toPage());
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::PrintPages(QPrinter* pPrinter, CPrintInfo* pInfo)
{
    // Each page is drawn in vector form, in pixels of the print resolution
    // scaled to the printer's own.
    QRectF rcPage = pPrinter->pageLayout().paintRectPixels(AFX_PRINT_DPI);
    // At 150 units per inch, a printable width of 8 inches gives w = 1200. The lower bound of 1
    // keeps an empty rectangle from giving a zero size.
    int w = std::max(1, (int)rcPage.width()), h = std::max(1, (int)rcPage.height());
    QPainter painter;
    if (!painter.begin(pPrinter)) {
        AfxMessageBox("无法开始打印。", MB_ICONEXCLAMATION);
        return;
    }
    CPainterDC dcSetup(&painter, w, h);
    OnBeginPrinting(&dcSetup, pInfo);
    bool bFirst = true;
    for (pInfo->m_nCurPage = pInfo->GetFromPage(); pInfo->m_nCurPage <= pInfo->GetToPage(); ++pInfo->m_nCurPage) {
        CPainterDC dc(&painter, w, h);
        pInfo->m_rectDraw.SetRect(0, 0, w, h);
        pInfo->m_pPageDC = &dc;
        OnPrepareDC(&dc, pInfo);
        // Tested after OnPrepareDC, so a view that finds its end while printing can stop there;
        // newPage comes later, so no blank sheet follows.
        if (!pInfo->m_bContinuePrinting) break;
        if (!bFirst) pPrinter->newPage();
        bFirst = false;
        OnPrint(&dc, pInfo);
    }
    // The page's DC went out of scope with the loop, so OnEndPrinting must not find a pointer to
    // it.
    pInfo->m_pPageDC = nullptr;
    OnEndPrinting(&dcSetup, pInfo);
    painter.end();
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    info.m_bDirect = GetCurrentCommandID() == ID_FILE_PRINT_DIRECT;
    if (!OnPreparePrinting(&info)) return;
    if (info.m_pPrinter) PrintPages(info.m_pPrinter, &info);
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter) return;
    QPrintPreviewDialog dlg(info.m_pPrinter, GetTopLevelParent() ? GetTopLevelParent()->GetWidget() : nullptr);
    dlg.setWindowTitle(QString::fromUtf8("打印预览"));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this, &info](QPrinter* pPrinter) {
        // PrintPages moves the current page and hooks may change the job, so each repaint starts
        // from a fresh copy of the prepared one.
        CPrintInfo page = info;
        PrintPages(pPrinter, &page);
    });
    AfxExecDialog(&dlg);
}
