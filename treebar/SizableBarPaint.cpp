// SPDX-License-Identifier: Apache-2.0
// The sizable bar's non-client drawing, its close and float boxes and the
// tool tips of its child windows.
#include <cstring>

#include "framework/DC.h"
#include "treebar/SizableBar.h"
#include "framework/WindowDC.h"

void CSizableBar::OnNcPaint()
{
    CWindowDC dc(this);
    PaintNonClient(&dc);
}

void CSizableBar::PaintNonClient(CDC* pDC)
{
    // The borders first; the face and all that follows stay inside them.
    CRect rc = BeginNonClientPaint(this, pDC);
    CSize sizeWindow = rc.Size();
    DrawBorders(pDC, rc);
    pDC->IntersectClipRect(&rc);
    if (HBRUSH hbr = GetClassBackground()) pDC->FillRect(&rc, hbr);

    const COLORREF crHilite = GetSysColor(COLOR_BTNHIGHLIGHT), crShadow = GetSysColor(COLOR_BTNSHADOW);
    if (!m_rcSizingEdge.IsRectEmpty()) pDC->Draw3dRect(&m_rcSizingEdge, crHilite, crShadow);

    // Not docked: no gripper, and the boxes keep their last places.
    CGripperLayout grip;
    if (!m_bGripper || !CalcGripperLayout(GetDockSide(), sizeWindow, &grip)) return;
    m_rcCloseBox = grip.rcCloseBox;
    CRect rcBox = m_rcCloseBox;
    pDC->DrawFrameControl(&rcBox, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    m_rcFloatBox = grip.rcFloatBox;
    rcBox = m_rcFloatBox;
    pDC->DrawFrameControl(&rcBox, DFC_CAPTION, DFCS_CAPTIONMAX);
    pDC->Draw3dRect(&grip.rcGripLine1, crHilite, crShadow);
    pDC->Draw3dRect(&grip.rcGripLine2, crHilite, crShadow);
}

void CSizableBar::OnPaint()
{
    // The child window covers the client area; this only validates it.
    CPaintDC dc(this);
}

void CSizableBar::DrawBoxEdge(const CRect& rcBox, UINT nEdge)
{
    CWindowDC dc(this);
    CRect rc = rcBox;
    dc.DrawEdge(&rc, nEdge, BF_RECT);
}

void CSizableBar::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // A pressed box looks pressed while the mouse stays on it.
    CPoint pt = ScreenToWindow(point);
    if (!IsFloating()) {
        if (!m_rcCloseBox.PtInRect(pt)) DrawBoxEdge(m_rcCloseBox, EDGE_RAISED);
        if (!m_rcFloatBox.PtInRect(pt)) DrawBoxEdge(m_rcFloatBox, EDGE_RAISED);
    }
    CControlBar::OnNcMouseMove(nHitTest, point);
}

namespace {
// At most nMax bytes of pszText, never cutting a UTF-8 character in two.
size_t FitUtf8(const char* pszText, size_t nMax)
{
    size_t n = std::strlen(pszText);
    if (n <= nMax) return n;
    n = nMax;
    while (n > 0 && (static_cast<unsigned char>(pszText[n]) & 0xC0) == 0x80) --n;
    return n;
}
}  // namespace

BOOL CSizableBar::OnNeedToolTipText(UINT, NMHDR* pNMHDR, LRESULT*)
{
    TOOLTIPTEXTA* pTTT = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    if (!(pTTT->uFlags & TTF_IDISHWND)) return FALSE;
    CWnd* pTool = CWnd::FromHandle(reinterpret_cast<HWND>(pNMHDR->idFrom));
    UINT nID = pTool ? (UINT)pTool->GetDlgCtrlID() : 0;
    if (nID == 0) return FALSE;
    // The tip is the second field of the control's string.
    CString strFull, strTip;
    strFull.LoadString(nID);
    AfxExtractSubString(strTip, strFull.GetString(), 1, '\n');
    if (!strTip.IsEmpty()) {
        size_t n = FitUtf8(strTip.GetString(), sizeof(pTTT->szText) - 1);
        std::memcpy(pTTT->szText, strTip.GetString(), n);
        pTTT->szText[n] = 0;
    }
    return TRUE;
}
