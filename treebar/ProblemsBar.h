// SPDX-License-Identifier: Apache-2.0
// CProblemsBar: the docking bar "问题", what the checks found in the active
// document's file (CMyTesseryDoc::GetProblems), a row a finding: its
// severity's icon and message, and its box. It observes the active document
// and fills with each tree. A row chosen goes to the sink.
#pragma once
#include <memory>

#include "document/BoxDocObserver.h"
#include "document/BoxProblems.h"
#include "treebar/ProblemSink.h"
#include "treebar/ListBar.h"

class CProblemsBar : public CListBar, public CBoxDocObserver {
    DECLARE_DYNAMIC(CProblemsBar)
public:
    explicit CProblemsBar(CProblemSink* pSink = nullptr);

    // What it lists (null: nothing).
    const std::shared_ptr<const CBoxProblems>& GetProblems() const { return m_pProblems; }
    int GetProblemCount() const;
    const BOX_PROBLEM& GetProblem(int nProblem) const { return m_pProblems->GetProblems()[(size_t)nProblem]; }
    // The box of finding nProblem held with its tree; null outside the findings.
    CBoxRef GetProblemBox(int nProblem) const;
    int GetCurrentProblem() const { return m_nCurrent; }
    // Chooses a row without telling the sink.
    void SetCurrentProblem(int nProblem);

    void OnTreeReplaced(const CBoxTreeRef& pTree) override;
    void OnSelectionChanged(const CBoxRef&) override {}

    void OnRowChanged(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    void Fill();

    CProblemSink* m_pSink;   // borrowed: the main frame outlives the bar
    std::shared_ptr<const CBoxProblems> m_pProblems;
    int m_nCurrent = -1;
    bool m_bChoosing = false;

    DECLARE_MESSAGE_MAP()
};
