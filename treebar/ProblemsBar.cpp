// SPDX-License-Identifier: Apache-2.0
#include "treebar/ProblemsBar.h"

#include "boxmodel/Box.h"
#include "boxmodel/BoxPathQuery.h"
#include "document/MyTesseryDoc.h"
#include "framework/Accessible.h"
#include "framework/Font.h"
#include "framework/FrameWnd.h"
#include "res/resource.h"
#include "treebar/BoxTypeText.h"

// Turns the findings of the observed document into list rows and reports the row a user picks to
// the sink. OnTreeReplaced swaps the shared findings and calls Fill, which adds one row per
// finding in the same order, so a row number serves directly as a finding index. m_bChoosing tells
// selections made by code from the user's.
IMPLEMENT_DYNAMIC(CProblemsBar, CListBar)

BEGIN_MESSAGE_MAP(CProblemsBar, CListBar)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PROBLEMS, OnRowChanged)
END_MESSAGE_MAP()

namespace {
ERowIcon IconOf(ESeverity eSeverity)
{
    switch (eSeverity) {
    case ESeverity::Error: return ERowIcon::Error;
    case ESeverity::Warning: return ERowIcon::Warning;
    case ESeverity::Info: return ERowIcon::Info;
    }
    return ERowIcon::Info;
}

DETAIL_ROW ProblemRow(const BOX_PROBLEM& problem, CTypePathFormatter& paths)
{
    DETAIL_ROW row;
    row.eIcon = IconOf(RuleOf(problem).eSeverity);
    row.strName = DescribeProblem(problem, ETextLanguage::Chinese).c_str();
    row.strValue = BoxTypeText(problem.pBox);
    row.strValue += "  ";
    row.strValue += paths.Format(problem.pBox).c_str();
    row.nOffset = problem.nFieldOffset;
    row.nSize = problem.nFieldSize;
    return row;
}
}  // namespace

CProblemsBar::CProblemsBar(CProblemSink* pSink) : CListBar(IDC_PROBLEMS, "问题", "节点"), m_pSink(pSink) {}

int CProblemsBar::GetProblemCount() const { return m_pProblems ? (int)m_pProblems->GetProblems().size() : 0; }

CBoxRef CProblemsBar::GetProblemBox(int nProblem) const
{
    // GetProblem indexes without a check and dereferences m_pProblems, so the range is tested
    // first; with no findings the count is 0 and every index is refused.
    if (nProblem < 0 || nProblem >= GetProblemCount()) return nullptr;
    return MakeBoxRef(m_pProblems->GetTree(), GetProblem(nProblem).pBox);
}

void CProblemsBar::SetCurrentProblem(int nProblem)
{
    m_nCurrent = nProblem >= 0 && nProblem < GetProblemCount() ? nProblem : -1;
    // The flag must be up while SelectRow runs: OnRowChanged sees it and returns before it reaches
    // the sink.
    m_bChoosing = true;
    if (m_wndList.m_hWnd) m_wndList.SelectRow(m_nCurrent);
    m_bChoosing = false;
}

void CProblemsBar::OnTreeReplaced(const CBoxTreeRef& pTree)
{
    // The rows go before the findings they point into.
    if (m_wndList.m_hWnd) m_wndList.SetRows({});
    m_pProblems.reset();
    m_nCurrent = -1;
    CMyTesseryDoc* pDoc = GetObservedDoc();
    // Findings made for another tree are left out, since their box pointers would not belong to
    // pTree.
    if (pTree && pDoc && pDoc->GetProblems() && pDoc->GetProblems()->GetTree() == pTree) m_pProblems = pDoc->GetProblems();
    Fill();
}

void CProblemsBar::Fill()
{
    if (!m_wndList.m_hWnd) return;
    std::vector<DETAIL_ROW> rows;
    if (m_pProblems) {
        rows.reserve(m_pProblems->GetProblems().size() + 1);
        CTypePathFormatter paths;
        for (const BOX_PROBLEM& problem : m_pProblems->GetProblems()) rows.push_back(ProblemRow(problem, paths));
        if (rows.empty()) {
            DETAIL_ROW row;
            row.strName = "（没有发现问题）";
            rows.push_back(row);
        }
    }
    m_wndList.SetRows(rows);
}

void CProblemsBar::OnRowChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bChoosing) return;
    int nRow = m_wndList.GetSelectedRow();
    // The placeholder row of an empty result is row 0 while the count is 0, so picking it stops
    // here.
    if (nRow < 0 || nRow >= GetProblemCount()) return;
    m_nCurrent = nRow;
    if (m_pSink) m_pSink->OnProblemChosen(nRow);
}
