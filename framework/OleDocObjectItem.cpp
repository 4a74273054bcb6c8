// SPDX-License-Identifier: Apache-2.0
#include "framework/OleDocObjectItem.h"

#include "framework/OleDocument.h"
#include "framework/OleObject.h"
#include "framework/PrintInfo.h"
#include "framework/View.h"

// Lets a document object fill its view and take over that view's printing: OnPreparePrinting marks
// the job, and OnPrint, which looks the active object up again, draws only for a marked job.
IMPLEMENT_DYNAMIC(COleDocObjectItem, COleClientItem)

COleDocObjectItem::COleDocObjectItem(COleDocument* pContainerDoc) : COleClientItem(pContainerDoc) {}
COleDocObjectItem::~COleDocObjectItem() = default;

void COleDocObjectItem::OnGetItemPosition(CRect& rPosition)
{
    // Without a view window to measure, the base position applies.
    if (m_pView && m_pView->m_hWnd) m_pView->GetClientRect(&rPosition);
    else COleClientItem::OnGetItemPosition(rPosition);
}

COleDocObjectItem* COleDocObjectItem::GetActiveDocObject(CView* pView)
{
    COleDocument* pDoc = pView ? DYNAMIC_DOWNCAST(COleDocument, pView->GetDocument()) : nullptr;
    COleClientItem* pItem = pDoc ? pDoc->GetInPlaceActiveItem(pView) : nullptr;
    // An active item of another class fails this cast, so its view goes on printing itself.
    COleDocObjectItem* pDocItem = DYNAMIC_DOWNCAST(COleDocObjectItem, pItem);
    return pDocItem && pDocItem->GetEmbeddedObject() ? pDocItem : nullptr;
}

BOOL COleDocObjectItem::OnPreparePrinting(CView* pCaller, CPrintInfo* pInfo, BOOL bPrintAll)
{
    if (!pInfo) return FALSE;
    if (!GetActiveDocObject(pCaller)) return TRUE;
    pInfo->m_bDocObject = TRUE;
    // The objects here print on one page.
    pInfo->SetMinPage(1);
    // Without bPrintAll only the limits are set here, not the range.
    pInfo->SetMaxPage(1);
    if (bPrintAll) pInfo->SetPageRange(1, 1);
    return TRUE;
}

void COleDocObjectItem::OnPrint(CView* pCaller, CPrintInfo* pInfo, BOOL)
{
    if (!pInfo || !pInfo->m_bDocObject || !pInfo->m_pPageDC) return;
    if (COleDocObjectItem* pItem = GetActiveDocObject(pCaller))
        pItem->GetEmbeddedObject()->Draw(pInfo->m_pPageDC, pInfo->m_rectDraw);
}
