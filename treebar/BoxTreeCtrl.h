// SPDX-License-Identifier: Apache-2.0
// CBoxTreeCtrl: the tree control of the box tree bar. A double click reports
// the selected item's box to the sink by its path text, or the empty text for
// an item that stands for no box. Every change of the selected item (a click,
// the arrow keys) goes to the detail sink with the item's box, held with its
// tree by the items' source.
#pragma once
#include "treebar/BoxDetailSink.h"
#include "treebar/BoxSelectSink.h"
#include "framework/TreeCtrl.h"

class CBoxItemSource;

class CBoxTreeCtrl : public CTreeCtrl {
public:
    explicit CBoxTreeCtrl(CBoxSelectSink* pSink, CBoxDetailSink* pDetailSink = nullptr);
    ~CBoxTreeCtrl() override;

    // NM_DBLCLK reflected to the control; *pResult 0 lets it expand or collapse.
    void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    // TVN_SELCHANGED reflected to the control.
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);

    CBoxSelectSink* m_pSink;               // borrowed: the main frame outlives the bar
    CBoxDetailSink* m_pDetailSink;         // borrowed, likewise; may be null
    const CBoxItemSource* m_pBoxes = nullptr;   // borrowed: whose items' boxes these are (the bar's)

    DECLARE_MESSAGE_MAP()
};
