// SPDX-License-Identifier: Apache-2.0
#include "document/MyTesseryCntrItem.h"

#include "document/MyTesseryDoc.h"

// Hands an embedded object's events to COleDocObjectItem, then repaints the document's views on a
// change or hides the object when its UI deactivates.
IMPLEMENT_SERIAL(CMyTesseryCntrItem, COleDocObjectItem, 0)

CMyTesseryCntrItem::CMyTesseryCntrItem(CMyTesseryDoc* pContainer) : COleDocObjectItem(pContainer) {}

CMyTesseryCntrItem::~CMyTesseryCntrItem() = default;

CMyTesseryDoc* CMyTesseryCntrItem::GetDocument() const
{
    // The unchecked cast holds because the constructor takes only a CMyTesseryDoc as container.
    return static_cast<CMyTesseryDoc*>(COleDocObjectItem::GetDocument());
}

void CMyTesseryCntrItem::Serialize(CArchive& ar)
{
    COleDocObjectItem::Serialize(ar);
}

void CMyTesseryCntrItem::OnChange(OLE_NOTIFICATION nCode, DWORD dwParam)
{
    COleDocObjectItem::OnChange(nCode, dwParam);
    if (CMyTesseryDoc* pDoc = GetDocument()) pDoc->UpdateAllViews(nullptr);
}

void CMyTesseryCntrItem::OnDeactivateUI(BOOL bUndoable)
{
    COleDocObjectItem::OnDeactivateUI(bUndoable);
    // Starts at 0, so a status that is not filled in sends no hide verb.
    DWORD dwMisc = 0;
    GetMiscStatus(m_nDrawAspect, &dwMisc);
    if (dwMisc & OLEMISC_INSIDEOUT) DoVerb(OLEIVERB_HIDE, nullptr);
}

// The base class's handler is not called, so activation does nothing here.
void CMyTesseryCntrItem::OnActivate() {}

BOOL CMyTesseryCntrItem::OnChangeItemPosition(const CRect& rectPos)
{
    return COleDocObjectItem::OnChangeItemPosition(rectPos) ? TRUE : FALSE;
}
