#include "BoxTreeCtrl.h"

#include <string>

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
    CString strPath;
    if (LPARAM lData = GetItemData(hItem)) strPath = *reinterpret_cast<const std::string*>(lData);
    if (m_pSink) m_pSink->OnBoxChosen(strPath);
}
