// SPDX-License-Identifier: Apache-2.0
#include "app/CompareMapWnd.h"

#include "document/ByteMap.h"
#include "framework/WindowDC.h"
#include "framework/WndClass.h"

// Draws a box tree as a byte map and turns mouse positions back into boxes. SetTree stores
// borrowed pointers that painting, tips and clicks all read later; until it is called, HitTest
// finds nothing. Tips and clicks both go through HitTest, then ask or tell the owner, passing the
// side number so that one owner can serve two maps.
BOOL CCompareMapWnd::Create(CWnd* pParent, UINT nID)
{
    if (!CWnd::Create(nullptr, "结构图", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID)) return FALSE;
    EnableToolTips(TRUE);
    return TRUE;
}

void CCompareMapWnd::SetTree(const CBox* pRoot, int64_t nFileLength, const CBoxMapMarks* pMarks)
{
    m_pRoot = pRoot;
    m_nFileLength = nFileLength;
    m_pMarks = pMarks;
    // No erase is needed, since OnPaint fills the whole client area first.
    if (m_hWnd) Invalidate(FALSE);
}

void CCompareMapWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    BOXMAP_OPTIONS options;
    options.bSkipInvisible = true;
    options.eKind = EBoxMapKind::Bytes;
    options.pMarks = m_pMarks;
    DrawBoxMap(&dc, m_pRoot, rc, options);
}

BOXMAP_HIT CCompareMapWnd::HitTest(CPoint pt) const
{
    if (!m_pRoot || !m_hWnd) return BOXMAP_HIT();
    CRect rc;
    GetClientRect(&rc);
    // Labels are measured with the font the paint draws with.
    CClientDC dc(const_cast<CCompareMapWnd*>(this));
    // The same rectangle and kind as in OnPaint, so the box found is the one drawn there.
    return HitTestBoxMap(&dc, m_pRoot, rc, pt, EBoxMapKind::Bytes);
}

INT_PTR CCompareMapWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    BOXMAP_HIT hit = HitTest(point);
    // -1 tells the tooltip code that there is no tool at this point.
    if (!hit.pBox) return -1;
    pTI->rect = hit.rcHold;
    pTI->strText = DescribeBoxTip(hit, m_nFileLength);
    CString strDiff = m_pOwner->DescribeDifferenceOf(m_nSide, hit.pBox);
    if (!strDiff.IsEmpty()) pTI->strText += CString("\n") + strDiff;
    return 1;
}

void CCompareMapWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    BOXMAP_HIT hit = HitTest(point);
    if (hit.pBox) m_pOwner->OnMapBoxClicked(m_nSide, hit.pBox);
}
