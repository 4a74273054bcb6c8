// SPDX-License-Identifier: Apache-2.0
#include "treebar/BoxTreeCtrl.h"

#include <QCursor>

#include "boxmodel/Box.h"
#include "boxmodel/samples/TrackBoxes.h"
#include "framework/Menu.h"
#include "framework/WinThread.h"
#include "res/resource.h"
#include "treebar/BoxItemSource.h"

BEGIN_MESSAGE_MAP(CBoxTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
END_MESSAGE_MAP()

CBoxTreeCtrl::CBoxTreeCtrl(CBoxSelectSink* pSink, CBoxDetailSink* pDetailSink)
    : m_pSink(pSink), m_pDetailSink(pDetailSink)
{
}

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

void CBoxTreeCtrl::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The item data of a box's item is the box; the root and the placeholder carry none.
    const NMTREEVIEW* pNM = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    const CBox* pBox = reinterpret_cast<const CBox*>(pNM->itemNew.lParam);
    if (m_pDetailSink) m_pDetailSink->OnBoxSelected(pBox && m_pBoxes ? m_pBoxes->RefOf(pBox) : nullptr);
}

void CBoxTreeCtrl::FillContextMenu(CMenu* pMenu)
{
    // A track's samples, from its trak or any box inside it.
    HTREEITEM hItem = GetNextItem(nullptr, TVGN_CARET);
    const CBox* pBox = hItem ? reinterpret_cast<const CBox*>(GetItemData(hItem)) : nullptr;
    pMenu->AppendMenu(TrackBoxOf(pBox) ? MF_ENABLED : MF_GRAYED, ID_TRACK_SAMPLES, "显示样本(&S)");
}

void CBoxTreeCtrl::OnRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    menu.CreatePopupMenu();
    FillContextMenu(&menu);
    QPoint pt = QCursor::pos();
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x(), pt.y(), AfxGetMainWnd());
}
