// SPDX-License-Identifier: Apache-2.0
// COleDocObjectItem: an item whose object is a document object. Active in
// place it covers the whole client area of its view, and while it is active
// there the view's printing prints the object instead of the view.
#pragma once
#include "framework/OleClientItem.h"

class CPrintInfo;

class COleDocObjectItem : public COleClientItem {
    DECLARE_DYNAMIC(COleDocObjectItem)
public:
    explicit COleDocObjectItem(COleDocument* pContainerDoc = nullptr);
    ~COleDocObjectItem() override;

    // The client area of the view it is active in.
    void OnGetItemPosition(CRect& rPosition) override;

    // For a view's OnPreparePrinting: with a document object active in place
    // in pCaller the job becomes its job (m_bDocObject, its pages: all of them
    // with bPrintAll). Without one the view prints itself: TRUE, m_bDocObject
    // left FALSE.
    static BOOL OnPreparePrinting(CView* pCaller, CPrintInfo* pInfo, BOOL bPrintAll = TRUE);
    // For a view's OnPrint of a document-object job: the active object draws
    // the page onto pInfo->m_pPageDC within m_rectDraw.
    static void OnPrint(CView* pCaller, CPrintInfo* pInfo, BOOL bPrintAll = TRUE);

    // The document object active in place in pView, or null.
    static COleDocObjectItem* GetActiveDocObject(CView* pView);
};
