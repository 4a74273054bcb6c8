// SPDX-License-Identifier: Apache-2.0
// The main frame's finding: Edit → Find, Find next and before, Go to offset,
// the hit chosen in the bar of the boxes found, and the finding chosen in
// the problems bar.
#include <cinttypes>

#include "app/FindDlg.h"
#include "app/GotoOffsetDlg.h"
#include "app/MainFrm.h"
#include "boxmodel/Box.h"
#include "boxmodel/ScanProgress.h"
#include "boxmodel/find/BoxFinder.h"
#include "boxmodel/find/BoxLocator.h"
#include "document/MyTesseryDoc.h"
#include "framework/CmdUI.h"
#include "framework/WorkProgress.h"
#include "treebar/BoxDetailsBar.h"
#include "treebar/BoxTreeBar.h"
#include "treebar/BoxTypeText.h"
#include "treebar/FindResultsBar.h"
#include "treebar/ProblemsBar.h"

namespace {
// A search that takes a while shows how far it has got; Escape stops it.
class CFindProgress final : public CScanProgress {
public:
    bool OnScanProgress(int64_t nPos, int64_t nEnd) override { return m_work.Step(nPos, nEnd) != FALSE; }

private:
    CWorkProgress m_work{"正在查找… %d%%（按 Esc 取消）"};
};
}  // namespace

void CMainFrame::OnUpdateEditFind(CCmdUI* pCmdUI)
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    pCmdUI->Enable(pDoc && pDoc->GetTree());
}

void CMainFrame::OnUpdateEditGotoOffset(CCmdUI* pCmdUI)
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    pCmdUI->Enable(pDoc && pDoc->GetTree() && pDoc->GetFileReader() && pDoc->GetFileReader()->GetSize() > 0);
}

void CMainFrame::OnEditFindBox()
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    if (!pDoc || !pDoc->GetTree() || !m_pResultsBar) return;
    CFindDlg dlg(m_lastQuery, this);
    if (dlg.DoModal() != IDOK) return;
    m_lastQuery = dlg.GetQuery();
    // The document may have gone while the dialog was open.
    pDoc = GetActiveBoxDoc();
    if (!pDoc || !pDoc->GetTree()) return;
    CBoxTreeRef pTree = pDoc->GetTree();
    FIND_RESULT result;
    {
        CFindProgress progress;
        result = FindInTree(dlg.GetParsedQuery(), pTree->GetRoot(), pDoc->GetFileReader(), &progress);
    }
    // A rescan or a close during the search's rounds of painting leaves nothing to show.
    if (GetActiveBoxDoc() != pDoc || pDoc->GetTree() != pTree) return;
    const int nHits = (int)result.arrHits.size();
    m_pResultsBar->SetResults(pTree, std::move(result));
    if (!m_pResultsBar->IsVisible()) ShowControlBar(m_pResultsBar, TRUE, FALSE);
    if (nHits > 0) {
        GoToHit(0);
        FocusFound();
    } else {
        ShowFindNote(CString(m_pResultsBar->GetResult().bCancelled ? "查找已取消，没有找到" : "没有找到"));
    }
}

void CMainFrame::ShowFindNote(const CString& strNote)
{
    m_strFindNote = strNote;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CMainFrame::FocusFound()
{
    if (m_pTreeBar && m_pTreeBar->m_hWnd && m_pTreeBar->IsVisible() && m_pTreeBar->m_wndTree.GetSelectedItem())
        m_pTreeBar->m_wndTree.SetFocus();
}

void CMainFrame::OnEditFindNextBox() { StepHit(1); }
void CMainFrame::OnEditFindPrevBox() { StepHit(-1); }

void CMainFrame::StepHit(int nStep)
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    if (!pDoc || !m_pResultsBar) return;
    const int nHits = m_pResultsBar->GetHitCount();
    if (nHits == 0 || m_pResultsBar->GetTree() != pDoc->GetTree()) {
        OnEditFindBox();
        return;
    }
    int nAt = m_pResultsBar->GetCurrentHit();
    int nNext = nAt < 0 ? (nStep > 0 ? 0 : nHits - 1) : ((nAt + nStep) % nHits + nHits) % nHits;
    GoToHit(nNext);
    // From the list of hits, the list keeps the focus.
    if (!m_pResultsBar->IsChild(CWnd::GetFocus())) FocusFound();
}

void CMainFrame::OnHitChosen(int nHit) { GoToHit(nHit); }

void CMainFrame::GoToHit(int nHit)
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    if (!pDoc || !m_pResultsBar || m_pResultsBar->GetTree() != pDoc->GetTree()) return;
    CBoxRef box = m_pResultsBar->GetHitBox(nHit);
    if (!box) return;
    m_pResultsBar->SetCurrentHit(nHit);
    const FIND_HIT& hit = m_pResultsBar->GetHit(nHit);
    // A box found by its type or path is its header, no field of it.
    const EFindKind eKind = m_pResultsBar->GetResult().eKind;
    ShowFoundBytes(pDoc, box, hit.nOffset, hit.nSize, eKind != EFindKind::Type && eKind != EFindKind::Path);
    CString str;
    str.Format("第 %d 处，共 %d 处%s", nHit + 1, m_pResultsBar->GetHitCount(),
               m_pResultsBar->GetResult().bMore ? "（只列出了前 10000 处）" : "");
    ShowFindNote(str);
}

void CMainFrame::OnProblemChosen(int nProblem)
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    if (!pDoc || !m_pProblemsBar || !m_pProblemsBar->GetProblems() ||
        m_pProblemsBar->GetProblems()->GetTree() != pDoc->GetTree())
        return;
    CBoxRef box = m_pProblemsBar->GetProblemBox(nProblem);
    if (!box) return;
    const BOX_PROBLEM& problem = m_pProblemsBar->GetProblem(nProblem);
    if (problem.nFieldOffset >= 0)
        ShowFoundBytes(pDoc, box, problem.nFieldOffset, problem.nFieldSize, TRUE);
    else
        ShowFoundBytes(pDoc, box, box->GetOffset64(), box->GetHeaderSize(), FALSE);
}

void CMainFrame::ShowFoundBytes(CMyTesseryDoc* pDoc, const CBoxRef& box, int64_t nOffset, int64_t nSize,
                                BOOL bChooseField)
{
    if (!pDoc || !box || !m_pDetailsBar) return;
    if (box->GetParent()) {
        // Selected there, the tree bar selects it too and the details bar shows it.
        pDoc->SetBoxSelection(box);
        if (m_pDetailsBar->GetShownBox() != box) m_pDetailsBar->ShowBox(box, pDoc->GetFileReader());
    } else {
        // Bytes of no box: the whole file.
        pDoc->SetBoxSelection(nullptr);
        m_pDetailsBar->ShowBox(box, pDoc->GetFileReader());
    }
    m_pDetailsBar->ShowBytes(nOffset, nSize, bChooseField);
}

void CMainFrame::OnEditGotoOffset()
{
    CMyTesseryDoc* pDoc = GetActiveBoxDoc();
    if (!pDoc || !pDoc->GetTree() || !pDoc->GetFileReader()) return;
    CGotoOffsetDlg dlg(pDoc->GetFileReader()->GetSize(), m_strLastOffset, this);
    if (dlg.DoModal() != IDOK) return;
    m_strLastOffset = dlg.GetText();
    pDoc = GetActiveBoxDoc();
    if (!pDoc || !pDoc->GetTree()) return;
    CBoxLocator locator(pDoc->GetTree()->GetRoot());
    const int64_t nOffset = dlg.GetOffset();
    const CBox* pBox = locator.Locate(nOffset);
    ShowFoundBytes(pDoc, MakeBoxRef(pDoc->GetTree(), pBox), nOffset, 1);
    CString str;
    if (pBox && pBox->GetParent())
        str.Format("偏移 0x%" PRIX64 "（%" PRId64 "）在 %s %s 中", (uint64_t)nOffset, nOffset, BoxTypeText(pBox).GetString(),
                   pBox->GetPath().c_str());
    else
        str.Format("偏移 0x%" PRIX64 "（%" PRId64 "）不在任何节点中", (uint64_t)nOffset, nOffset);
    ShowFindNote(str);
    FocusFound();
}
