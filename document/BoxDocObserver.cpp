// SPDX-License-Identifier: Apache-2.0
#include "document/BoxDocObserver.h"

#include "document/MyTesseryDoc.h"

// Ties an observer to one document at a time: it leaves the old one, joins the new one, then
// reports the new tree.
CBoxDocObserver::~CBoxDocObserver()
{
    if (m_pObserved) m_pObserved->RemoveObserver(this);
}

void CBoxDocObserver::Observe(CMyTesseryDoc* pDoc)
{
    if (m_pObserved) m_pObserved->RemoveObserver(this);
    m_pObserved = pDoc;
    if (pDoc) pDoc->AddObserver(this);
    CBoxTreeRef pTree = pDoc ? pDoc->GetTree() : nullptr;
    OnTreeReplaced(pTree);
}
