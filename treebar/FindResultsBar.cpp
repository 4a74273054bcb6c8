// SPDX-License-Identifier: Apache-2.0
#include "treebar/FindResultsBar.h"

#include <cinttypes>

#include "boxmodel/Box.h"
#include "framework/Accessible.h"
#include "framework/Font.h"
#include "framework/FrameWnd.h"
#include "res/resource.h"
#include "treebar/BoxTypeText.h"

// Turns a search result into list rows and reports the row a user picks to the sink. SetResults
// stores the tree with the hits and adds one row per hit in hit order, so a row index doubles as a
// hit index; a closing note row lies just past the hits, where OnRowChanged ignores it.
// SetCurrentHit raises m_bChoosing around its own selection, so the notification that this causes
// is not taken for a user's choice.
IMPLEMENT_DYNAMIC(CFindResultsBar, CListBar)

BEGIN_MESSAGE_MAP(CFindResultsBar, CListBar)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_FINDRESULTS, OnRowChanged)
END_MESSAGE_MAP()

namespace {
DETAIL_ROW HitRow(const FIND_HIT& hit)
{
    DETAIL_ROW row;
    // A box without a parent is named like no box at all.
    if (hit.pBox && hit.pBox->GetParent()) {
        row.strName = BoxTypeText(hit.pBox);
        row.strName += "  ";
        row.strName += hit.pBox->GetPath();
    } else {
        row.strName = "（不在任何节点中）";
    }
    if (!hit.strField.empty()) {
        row.strValue = hit.strField + " = " + hit.strValue;
    } else {
        row.strValue.Format("偏移 0x%" PRIX64 "（%" PRId64 "）", (uint64_t)hit.nOffset, hit.nOffset);
    }
    row.nOffset = hit.nOffset;
    row.nSize = hit.nSize;
    return row;
}

DETAIL_ROW NoteRow(const char* pszNote)
{
    DETAIL_ROW row;
    row.strName = pszNote;
    return row;
}
}  // namespace

CFindResultsBar::CFindResultsBar(CFindHitSink* pSink)
    : CListBar(IDC_FINDRESULTS, "节点", "找到的内容"), m_pSink(pSink)
{
}

void CFindResultsBar::SetResults(const CBoxTreeRef& pTree, FIND_RESULT result)
{
    m_pTree = pTree;
    m_result = std::move(result);
    m_nCurrent = -1;
    std::vector<DETAIL_ROW> rows;
    rows.reserve(m_result.arrHits.size() + 1);
    for (const FIND_HIT& hit : m_result.arrHits) rows.push_back(HitRow(hit));
    // At most one note is added: a list that hit the limit says so even if the search was
    // cancelled too, and "nothing found" needs both flags clear.
    if (m_result.bMore) rows.push_back(NoteRow("（只列出了找到的前 10000 处）"));
    else if (m_result.bCancelled) rows.push_back(NoteRow("（查找已取消：只列出了取消前找到的）"));
    else if (m_result.arrHits.empty()) rows.push_back(NoteRow("（没有找到）"));
    if (m_wndList.m_hWnd) m_wndList.SetRows(rows);
}

void CFindResultsBar::ClearResults()
{
    // The rows go before the tree their hits point into.
    if (m_wndList.m_hWnd) m_wndList.SetRows({});
    m_result = FIND_RESULT();
    m_nCurrent = -1;
    m_pTree.reset();
}

CBoxRef CFindResultsBar::GetHitBox(int nHit) const
{
    // GetHit indexes without a check, so the range test has to come first.
    if (nHit < 0 || nHit >= GetHitCount()) return nullptr;
    return MakeBoxRef(m_pTree, GetHit(nHit).pBox);
}

void CFindResultsBar::SetCurrentHit(int nHit)
{
    // An index outside the hits becomes -1, which is also what SelectRow receives.
    m_nCurrent = nHit >= 0 && nHit < GetHitCount() ? nHit : -1;
    m_bChoosing = true;
    if (m_wndList.m_hWnd) m_wndList.SelectRow(m_nCurrent);
    m_bChoosing = false;
}

void CFindResultsBar::OnTreeReplaced(const CBoxTreeRef&) { ClearResults(); }

void CFindResultsBar::OnRowChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_bChoosing) return;
    int nRow = m_wndList.GetSelectedRow();
    if (nRow < 0 || nRow >= GetHitCount()) return;
    m_nCurrent = nRow;
    if (m_pSink) m_pSink->OnHitChosen(nRow);
}
