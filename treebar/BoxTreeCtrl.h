// CBoxTreeCtrl: the tree control of the box tree bar. A double click reports
// the selected item's box to the sink by its path text, or the empty text for
// an item that stands for no box.
#pragma once
#include "BoxSelectSink.h"
#include "TreeCtrl.h"

class CBoxTreeCtrl : public CTreeCtrl {
public:
    explicit CBoxTreeCtrl(CBoxSelectSink* pSink);
    ~CBoxTreeCtrl() override;

    // NM_DBLCLK reflected to the control; *pResult 0 lets it expand or collapse.
    void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);

    CBoxSelectSink* m_pSink;   // borrowed: the main frame outlives the bar

    DECLARE_MESSAGE_MAP()
};
