// SPDX-License-Identifier: Apache-2.0
// CBoxTreeCtrl: the tree control of the box tree bar. A double click reports
// the selected item's box to the sink by its path text, or the empty text for
// an item that stands for no box. Every change of the selected item (a click,
// the arrow keys) goes to the detail sink with the item's box, held with its
// tree by the items' source. A right click (or the menu key) opens the
// item's context menu: the samples of a track box.
#pragma once
#include "treebar/BoxDetailSink.h"
#include "treebar/BoxSelectSink.h"
#include "framework/TreeCtrl.h"

class CBoxItemSource;
class CMenu;

class CBoxTreeCtrl : public CTreeCtrl {
public:
    explicit CBoxTreeCtrl(CBoxSelectSink* pSink, CBoxDetailSink* pDetailSink = nullptr);
    ~CBoxTreeCtrl() override;

    // NM_DBLCLK reflected to the control; *pResult 0 lets it expand or collapse.
    void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    // TVN_SELCHANGED reflected to the control.
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    // NM_RCLICK reflected to the control: the context menu of the selected
    // item at the mouse, its command sent to the main window.
    void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    // The items of that menu for the selected item (a pop-up made already).
    void FillContextMenu(CMenu* pMenu);

    CBoxSelectSink* m_pSink;               // borrowed: the main frame outlives the bar
    CBoxDetailSink* m_pDetailSink;         // borrowed, likewise; may be null
    const CBoxItemSource* m_pBoxes = nullptr;   // borrowed: whose items' boxes these are (the bar's)

    DECLARE_MESSAGE_MAP()
};
