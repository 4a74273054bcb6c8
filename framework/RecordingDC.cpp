// SPDX-License-Identifier: Apache-2.0
#include "framework/RecordingDC.h"

#include "framework/Font.h"
#include "framework/QtConvert.h"
#include "framework/TextLayout.h"

namespace {

CString TextOf(const char* pszText, int nCount)
{
    if (!pszText)
        return CString();
    return nCount < 0 ? CString(pszText) : CString(pszText, nCount);
}

}  // namespace

std::vector<CDCCall> CRecordingDC::GetCalls(DCOp op) const
{
    std::vector<CDCCall> vec;
    for (const CDCCall& call : m_vecCalls)
        if (call.m_op == op)
            vec.push_back(call);
    return vec;
}

// Without a sink the calls stay for GetCalls. With one, call this after the last drawing, or that
// call is never handed over. The sink must not draw on this surface: Record would flush the same
// calls again, without end.
void CRecordingDC::FlushCalls()
{
    if (!m_fnSink) return;
    for (const CDCCall& call : m_vecCalls) m_fnSink(call);
    m_vecCalls.clear();
}

// Earlier calls are flushed before the new one is added, because callers fill in its remaining
// fields through the returned reference. That reference holds only until the next Record, which
// may clear or move the vector.
CDCCall& CRecordingDC::Record(DCOp op, const CRect& rc)
{
    FlushCalls();
    CDCCall call;
    call.m_op = op;
    call.m_rc = rc;
    call.m_pen = *m_pPen;
    call.m_brush = *m_pBrush;
    // Only the pointer is kept, unlike the pen and brush, so the font must outlive any use of the
    // record.
    call.m_pFont = m_pFont;
    call.m_crText = m_crText;
    call.m_crBk = m_crBk;
    call.m_nBkMode = m_nBkMode;
    call.m_ptViewportOrg = m_ptViewportOrg;
    m_vecCalls.push_back(call);
    return m_vecCalls.back();
}

BOOL CRecordingDC::FloodFill(int x, int y, COLORREF crBorder)
{
    Record(DCOp::FloodFill, CRect(x, y, x + 1, y + 1)).m_crFirst = crBorder;
    return TRUE;
}

int CRecordingDC::DrawText(const char* pszText, int nCount, CRect* pRect, UINT nFormat)
{
    if (!pRect)
        return 0;
    CString str = TextOf(pszText, nCount);
    CSize size = m_fnMeasure ? m_fnMeasure(str)
                             : CTextLayout(m_pFont->GetQFont(), ToQString(str), nFormat).GetExtent();
    // Done before recording so that the record holds the measured rectangle: left 10, top 5 and a
    // size of 40 by 12 give right 50, bottom 17. Without the flag the caller's rectangle is
    // recorded unchanged.
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + size.cx;
        pRect->bottom = pRect->top + size.cy;
    }
    CDCCall& call = Record(DCOp::DrawText, *pRect);
    call.m_strText = str;
    call.m_nFormat = nFormat;
    return size.cy;
}

CSize CRecordingDC::GetTextExtent(const char* pszText, int nCount)
{
    if (m_fnMeasure)
        return m_fnMeasure(TextOf(pszText, nCount));
    return CDC::GetTextExtent(pszText, nCount);
}

BOOL CRecordingDC::Rectangle(int l, int t, int r, int b)
{
    Record(DCOp::Rectangle, CRect(l, t, r, b));
    return TRUE;
}

void CRecordingDC::Draw3dRect(const CRect* p, COLORREF crTopLeft, COLORREF crBottomRight)
{
    if (!p)
        return;
    CDCCall& call = Record(DCOp::Draw3dRect, *p);
    call.m_crFirst = crTopLeft;
    call.m_crSecond = crBottomRight;
}

BOOL CRecordingDC::DrawEdge(CRect* p, UINT nEdge, UINT nFlags)
{
    if (!p)
        return FALSE;
    CDCCall& call = Record(DCOp::DrawEdge, *p);
    call.m_nFormat = nEdge;
    call.m_nFlags = nFlags;
    // The record already holds its own copy, so this changes only the caller's rectangle.
    if (nFlags & BF_ADJUST)
        AdjustRectForEdge(p, nEdge, nFlags);
    return TRUE;
}

BOOL CRecordingDC::DrawFrameControl(CRect* p, UINT nType, UINT nState)
{
    if (!p)
        return FALSE;
    CDCCall& call = Record(DCOp::DrawFrameControl, *p);
    call.m_nFormat = nType;
    call.m_nFlags = nState;
    // Other types are recorded as well, yet answer FALSE.
    return nType == DFC_CAPTION;
}

void CRecordingDC::FillRect(const CRect* p, CBrush* pBrush)
{
    if (!p || !pBrush)
        return;
    // The argument is kept apart from m_brush, which holds the surface's current brush.
    Record(DCOp::FillRect, *p).m_brushArg = *pBrush;
}

BOOL CRecordingDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    // A negative width or height is not normalised: x 10 with width -4 records left 10, right 6.
    Record(DCOp::PatBlt, CRect(x, y, x + nWidth, y + nHeight)).m_dwRop = dwRop;
    return TRUE;
}

int CRecordingDC::ExcludeClipRect(const CRect* p)
{
    if (p)
        Record(DCOp::ExcludeClipRect, *p);
    return SIMPLEREGION;
}

int CRecordingDC::IntersectClipRect(const CRect* p)
{
    if (p) {
        Record(DCOp::IntersectClipRect, *p);
        CRect rcClip;
        // Starts from the base's box the first time and from the last result afterwards, so calls
        // only narrow the clip: 0,0,100,100 met by 50,50,200,200 leaves 50,50,100,100.
        GetClipBox(&rcClip);
        // Rectangles that do not meet leave an empty box with m_bClipped set, so GetClipBox then
        // answers NULLREGION instead of falling back to the base's box.
        if (!rcClip.IntersectRect(rcClip, *p)) rcClip.SetRectEmpty();
        m_rcClip = rcClip;
        m_bClipped = true;
    }
    return SIMPLEREGION;
}

int CRecordingDC::GetClipBox(CRect* p) const
{
    if (!m_bClipped) return CDC::GetClipBox(p);
    if (p) *p = m_rcClip;
    return m_rcClip.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}
