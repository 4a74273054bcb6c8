#include "MyTesseryView.h"

#include "BoxMap.h"
#include "DC.h"
#include "MyTesseryDoc.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CMyTesseryView, CView)

BEGIN_MESSAGE_MAP(CMyTesseryView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CMyTesseryView::CMyTesseryView() = default;

CMyTesseryView::~CMyTesseryView()
{
    delete[] m_pszOnlyBoxType;
}

CMyTesseryDoc* CMyTesseryView::GetDocument() const
{
    return static_cast<CMyTesseryDoc*>(m_pDocument);
}

BOOL CMyTesseryView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

BOOL CMyTesseryView::IsSelected(const CObject* pDocItem) const
{
    return pDocItem == m_pSelection;
}

void CMyTesseryView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_pSelection = nullptr;
}

void CMyTesseryView::DrawBox(CDC* pDC, const CBox* pBox, const CRect* pRect, bool bSkipInvisible)
{
    BOXMAP_OPTIONS options;
    options.bSkipInvisible = bSkipInvisible;
    DrawBoxMap(pDC, pBox, *pRect, options);
}

void CMyTesseryView::DrawPicture(CDC* pDC, int32_t nBoxCount, const CBox* pBox, const CRect& rcArea,
                                 bool bSkipInvisible)
{
    BOXMAP_OPTIONS options;
    options.bSkipInvisible = bSkipInvisible;
    DrawBoxPicture(pDC, nBoxCount, pBox, rcArea, options);
}

void CMyTesseryView::OnDraw(CDC* pDC)
{
    CMyTesseryDoc* pDoc = GetDocument();
    if (!pDoc) return;
    // The client rectangle of the window that owns the surface; a printer's
    // page has no window, so it is the printable page.
    CRect rcArea;
    if (CWnd* pWnd = pDC->GetWindow())
        pWnd->GetClientRect(&rcArea);
    else
        rcArea = pDC->GetSurfaceRect();
    const CBox* pBox = pDoc->m_pSelectedBox ? pDoc->m_pSelectedBox : pDoc->m_pRoot;
    DrawPicture(pDC, pDoc->GetBoxCount(), pBox, rcArea, !pDC->IsPrinting());
}

BOOL CMyTesseryView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CMyTesseryView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CMyTesseryView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrint(pDC, pInfo);
}

void CMyTesseryView::OnEndPrinting(CDC*, CPrintInfo*) {}
