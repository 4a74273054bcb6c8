#include "BoxTreeCtrl.h"

#include "Box.h"

BEGIN_MESSAGE_MAP(CBoxTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
END_MESSAGE_MAP()

CBoxTreeCtrl::CBoxTreeCtrl(CBoxSelectSink* pSink) : m_pSink(pSink) {}

CBoxTreeCtrl::~CBoxTreeCtrl() = default;

void CBoxTreeCtrl::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The selected item, not necessarily the one under the mouse; with none
    // selected there is nothing to report.
    HTREEITEM hItem = GetNextItem(nullptr, TVGN_CARET);
    if (!hItem) return;
    // An item that stands for a box carries it; its path text is formed now.
    CString strPath;
    if (LPARAM lData = GetItemData(hItem)) strPath = reinterpret_cast<const CBox*>(lData)->GetPath();
    if (m_pSink) m_pSink->OnBoxChosen(strPath);
}
