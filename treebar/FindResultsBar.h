// SPDX-License-Identifier: Apache-2.0
// CFindResultsBar: the docking bar that lists what a search of the active
// document found (Edit → Find): a row a hit, the box and what matched, then
// a row that says when the list stops short. A row chosen goes to the sink.
// The bar holds the searched tree while it lists its boxes and observes the
// active document: a tree replaced, or another document, empties it.
#pragma once
#include <vector>

#include "boxmodel/BoxTreeRef.h"
#include "boxmodel/find/BoxFinder.h"
#include "document/BoxDocObserver.h"
#include "treebar/FindHitSink.h"
#include "treebar/ListBar.h"

class CFindResultsBar : public CListBar, public CBoxDocObserver {
    DECLARE_DYNAMIC(CFindResultsBar)
public:
    explicit CFindResultsBar(CFindHitSink* pSink = nullptr);

    // Lists the hits of a search of pTree; none is chosen.
    void SetResults(const CBoxTreeRef& pTree, FIND_RESULT result);
    void ClearResults();
    int GetHitCount() const { return (int)m_result.arrHits.size(); }
    const FIND_HIT& GetHit(int nHit) const { return m_result.arrHits[(size_t)nHit]; }
    // The box of hit nHit held with its tree; null outside the hits.
    CBoxRef GetHitBox(int nHit) const;
    const FIND_RESULT& GetResult() const { return m_result; }
    const CBoxTreeRef& GetTree() const { return m_pTree; }
    // The hit chosen last, or -1. Choosing one selects its row without
    // telling the sink.
    int GetCurrentHit() const { return m_nCurrent; }
    void SetCurrentHit(int nHit);

    void OnTreeReplaced(const CBoxTreeRef& pTree) override;
    void OnSelectionChanged(const CBoxRef&) override {}

    void OnRowChanged(NMHDR* pNMHDR, LRESULT* pResult);


protected:
    CFindHitSink* m_pSink;   // borrowed: the main frame outlives the bar
    CBoxTreeRef m_pTree;
    FIND_RESULT m_result;
    int m_nCurrent = -1;
    bool m_bChoosing = false;   // a row chosen by SetCurrentHit, not by the user

    DECLARE_MESSAGE_MAP()
};
