// SPDX-License-Identifier: Apache-2.0
// CView: a window that shows a document; paints through OnDraw for the
// screen, print preview and printing alike.
#pragma once
#include "framework/Wnd.h"

class CDC;
class CDocument;
class CPrintInfo;
class QPrinter;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    // The base invalidates the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // Printing. OnPreparePrinting's base answers DoPreparePrinting, which asks
    // the print dialog unless the job is a preview or direct.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The base calls OnDraw on the page's surface (no window; its surface
    // rectangle is the printable page).
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Prints the pages of a prepared job on pPrinter.
    void PrintPages(QPrinter* pPrinter, CPrintInfo* pInfo);

    // Command handlers for the view's map (print, print direct, print preview).
    void OnFilePrint();
    void OnFilePrintPreview();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnPaint() override;
    void PostNcDestroy() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDocument* m_pDocument = nullptr;
};

// The resolution (dots per inch) of the logical units of a printed page: its
// drawing is vector drawing in these units (CPainterDC), scaled to the printer.
constexpr int AFX_PRINT_DPI = 150;
