// SPDX-License-Identifier: Apache-2.0
#include "framework/StatusBar.h"

#include <QFontMetrics>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "framework/BarAccessible.h"
#include "framework/CmdUI.h"
#include "framework/Font.h"
#include "framework/FrameWnd.h"
#include "framework/StringTable.h"
#include "framework/WindowDC.h"
#include "framework/WndClass.h"

// Keeps a row of text panes, lays them out, paints them and refreshes them at idle. SetIndicators
// fills m_panes, and RecalcPaneRects derives m_rcPanes from it, index for index, so it must run
// again whenever the pane list, the stretch style or the client size changes. OnUpdateCmdUI sends
// the command panes along the frame's route through CStatusCmdUI, whose overrides write style and
// text back into the bar. Those setters return early when nothing changed, so idle passes cause no
// repainting of their own.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {
constexpr int PANE_GAP = 2;      // between panes
constexpr int TEXT_MARGIN = 4;   // left and right of a pane's text
constexpr int GRIP_SIZE = 14;

// Enable, SetCheck and SetText of a pane at idle.
class CStatusCmdUI : public CCmdUI {
public:
    // m_pOther must point to a CStatusBar, since the cast is unchecked; OnUpdateCmdUI sets it. The
    // disabled bit is cleared first and put back only when bOn is false, so the pane's other style
    // bits survive.
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
        pBar->SetPaneStyle((int)m_nIndex, bOn ? nStyle : (nStyle | SBPS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
        // A checked pane is shown by its edge: OnPaint draws SBPS_POPOUT raised and other bordered
        // panes sunken.
        UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
        pBar->SetPaneStyle((int)m_nIndex, nCheck ? (nStyle | SBPS_POPOUT) : nStyle);
    }
    void SetText(const char* pszText) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, pszText);
    }
};

bool IsLockIndicator(UINT nID)
{
    return nID == ID_INDICATOR_CAPS || nID == ID_INDICATOR_NUM || nID == ID_INDICATOR_SCRL;
}
}  // namespace

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    AfxInstallBarAccessibility();
    // The CBRS_ bits are split off into m_dwBarStyle, where the layout and border code tests them;
    // only the remaining bits become window style.
    m_dwBarStyle = dwStyle & CBRS_ALL;
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    // A resizable frame gets a size grip at the bar's right end.
    if (pParentWnd && (pParentWnd->GetStyle() & WS_THICKFRAME)) dwWndStyle |= SBARS_SIZEGRIP;
    return CWnd::Create(AfxControlBarClass(), nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CStatusBar::TextHeight() const
{
    CFont* pFont = GetFont() ? GetFont() : GetStockFont(DEFAULT_GUI_FONT);
    return QFontMetrics(pFont->GetQFont()).height();
}

// Widths are measured here, with the font in use at the time, and SetPaneText leaves them alone,
// so a font should be set before this call. A null array leaves the bar without panes and still
// returns TRUE.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    CFont* pFont = GetFont() ? GetFont() : GetStockFont(DEFAULT_GUI_FONT);
    QFontMetrics fm(pFont->GetQFont());
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount && lpIDArray; ++i) {
        CPane pane{lpIDArray[i], SBPS_NORMAL, 0, CString()};
        if (pane.nID == ID_SEPARATOR) {
            // Only a leading separator stretches. A later one keeps the normal border and a text
            // width of 0, which makes it an empty box 8 pixels wide (twice TEXT_MARGIN).
            if (i == 0) pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        } else {
            const char* psz = AfxFindString(pane.nID);
            if (!psz) bResult = FALSE;   // a pane without its string stays empty
            pane.strText = psz ? psz : "";
            pane.cxText = fm.horizontalAdvance(QString::fromUtf8(pane.strText.GetString()));
        }
        m_panes.push_back(pane);
    }
    // The message pane shows what the frame said last.
    if (!m_panes.empty() && m_panes[0].nID == ID_SEPARATOR) m_panes[0].strText = m_strText;
    RecalcPaneRects();
    return bResult;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].nID : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[(size_t)i].nID == nIDFind) return i;
    return -1;
}

void CStatusBar::GetItemRect(int nIndex, CRect* lpRect) const
{
    // Checked against m_rcPanes, the vector being indexed, and not against the pane count.
    if (nIndex >= 0 && (size_t)nIndex < m_rcPanes.size()) *lpRect = m_rcPanes[(size_t)nIndex];
    else lpRect->SetRectEmpty();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    CString str(lpszNewText);
    CPane& pane = m_panes[(size_t)nIndex];
    // Handlers may set the same text at each idle pass; leaving here avoids a repaint each time.
    if (pane.strText == str) return TRUE;
    pane.strText = str;
    if (bUpdate && m_hWnd && (size_t)nIndex < m_rcPanes.size()) InvalidateRect(&m_rcPanes[(size_t)nIndex]);
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].strText : CString();
}

CString CStatusBar::GetShownText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount() || (m_panes[(size_t)nIndex].nStyle & SBPS_DISABLED)) return CString();
    return m_panes[(size_t)nIndex].strText;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[(size_t)nIndex].nStyle == nStyle) return;
    UINT nOld = m_panes[(size_t)nIndex].nStyle;
    m_panes[(size_t)nIndex].nStyle = nStyle;
    // The XOR leaves the bits that differ. Only a change of stretch moves panes; turning
    // SBPS_DISABLED on gives 0x04000000, which misses the stretch bit, so just that pane is
    // repainted.
    if ((nOld ^ nStyle) & SBPS_STRETCH) RecalcPaneRects();
    else if (m_hWnd && (size_t)nIndex < m_rcPanes.size()) InvalidateRect(&m_rcPanes[(size_t)nIndex]);
}

void CStatusBar::SetWindowText(LPCTSTR lpszString)
{
    CControlBar::SetWindowText(lpszString);
    // With an indicator in first place no pane takes the window text.
    if (!m_panes.empty() && m_panes[0].nID == ID_SEPARATOR) SetPaneText(0, lpszString);
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Must agree with OnNcCalcSize and RecalcPaneRects. With text 15 high and a top border the bar
    // is 15 + 4 + 2 + 2 = 23; the border takes 2, the gap above the panes 2, and 19 remain for the
    // pane: text plus 4 for edges.
    int cy = TextHeight() + 4 + 2;   // pane edges and a gap above
    if (m_dwBarStyle & CBRS_BORDER_TOP) cy += 2;
    if (m_dwBarStyle & CBRS_BORDER_BOTTOM) cy += 2;
    int cx = 0;
    for (const CPane& pane : m_panes) cx += pane.cxText + 2 * TEXT_MARGIN + PANE_GAP;
    if (GetStyle() & SBARS_SIZEGRIP) cx += GRIP_SIZE;
    // Replaces the summed width instead of adding to it.
    if (bStretch) cx = 32767;
    return bHorz ? CSize(cx, cy) : CSize(cy, cx);
}

// Places panes from left to right. For a client width of 400 with a grip, nRight is 386;
// indicators with texts 30 and 25 wide need 40 + 35 = 75, so a stretching message pane gets 386 -
// 75 - 2 = 309. The panes then span 0-309, 311-349 and 351-384.
void CStatusBar::RecalcPaneRects()
{
    CRect rc;
    GetClientRect(&rc);
    m_rcPanes.assign(m_panes.size(), CRect());
    int nRight = rc.right - ((GetStyle() & SBARS_SIZEGRIP) ? GRIP_SIZE : 0);
    int nTop = rc.top + 2, nBottom = rc.bottom;
    // Fixed panes from the right end, then the stretching pane takes what is left.
    int nFixed = 0;
    for (const CPane& pane : m_panes)
        if (!(pane.nStyle & SBPS_STRETCH)) nFixed += pane.cxText + 2 * TEXT_MARGIN + PANE_GAP;
    int x = rc.left;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const CPane& pane = m_panes[i];
        int w = pane.cxText + 2 * TEXT_MARGIN;
        // In a narrow window the pane keeps room for its measured text, and the panes after it run
        // past the right end. The remainder is worked out for a single stretching pane; a second
        // one would claim all of it again.
        if (pane.nStyle & SBPS_STRETCH) w = std::max(w, nRight - rc.left - nFixed - PANE_GAP);
        m_rcPanes[i] = CRect(x, nTop, x + w, nBottom);
        x += w + PANE_GAP;
    }
    if (m_hWnd) Invalidate();
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    RecalcPaneRects();
}

void CStatusBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // Takes 2 pixels off each bordered side, matching what CalcFixedLayout adds at top and bottom.
    CRect& rc = lpncsp->rgrc[0];
    if (m_dwBarStyle & CBRS_BORDER_LEFT) rc.left += 2;
    if (m_dwBarStyle & CBRS_BORDER_TOP) rc.top += 2;
    if (m_dwBarStyle & CBRS_BORDER_RIGHT) rc.right -= 2;
    if (m_dwBarStyle & CBRS_BORDER_BOTTOM) rc.bottom -= 2;
}

void CStatusBar::OnNcPaint()
{
    CWindowDC dc(this);
    // The face is filled first, as the borders are drawn over it.
    CRect rc = FillNonClientFace(this, &dc);
    DrawBorders(&dc, rc);
}

CRect CStatusBar::GetGripRect() const
{
    // Without a grip the empty rectangle makes OnPaint skip the dots and OnLButtonDown pass the
    // click on.
    if (!(GetStyle() & SBARS_SIZEGRIP)) return CRect();
    CRect rc;
    GetClientRect(&rc);
    return CRect(rc.right - GRIP_SIZE, rc.top, rc.right, rc.bottom);
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetFont() ? GetFont() : GetStockFont(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (size_t i = 0; i < m_panes.size() && i < m_rcPanes.size(); ++i) {
        CRect rc = m_rcPanes[i];
        const CPane& pane = m_panes[i];
        if (!(pane.nStyle & SBPS_NOBORDERS))
            dc.DrawEdge(&rc, (pane.nStyle & SBPS_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
        // A disabled pane has its edge drawn already and loses only its text.
        CString str = GetShownText((int)i);
        if (str.IsEmpty()) continue;
        CRect rcText = rc;
        rcText.DeflateRect(TEXT_MARGIN, 1);
        // DT_NOPREFIX shows an ampersand as it is; the ellipsis marks text longer than the width
        // measured in SetIndicators.
        dc.DrawText(str, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc.SelectObject(pOldFont);
    CRect rcGrip = GetGripRect();
    if (!rcGrip.IsRectEmpty()) {
        // Three diagonal rows of raised dots toward the corner.
        COLORREF crHilite = GetSysColor(COLOR_BTNHIGHLIGHT), crShadow = GetSysColor(COLOR_BTNSHADOW);
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k <= row; ++k) {
                // Row 0 has one dot at 4 pixels from the right and bottom; row 2 has three, at (4,
                // 12), (8, 8) and (12, 4) from those edges. All stay inside GRIP_SIZE.
                int x = rcGrip.right - 4 - 4 * k, y = rcGrip.bottom - 4 - 4 * (row - k);
                CRect rcDot(x, y, x + 2, y + 2);
                dc.FillSolidRect(&rcDot, crShadow);
                rcDot.OffsetRect(1, 1);
                rcDot.right = rcDot.left + 1;
                rcDot.bottom = rcDot.top + 1;
                dc.FillSolidRect(&rcDot, crHilite);
            }
    }
}

LRESULT CStatusBar::OnNcHitTest(CPoint point)
{
    CRect rc;
    GetWindowRect(&rc);
    // The border strips count as client area too, since the whole window rectangle is tested, in
    // screen coordinates.
    return rc.PtInRect(point) ? HTCLIENT : HTNOWHERE;
}

void CStatusBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The grip resizes the top-level window, where the desktop lets us.
    if (GetGripRect().PtInRect(point)) {
        // The window system takes over the drag. A press on the grip is used up even when there is
        // no native window to resize.
        QWidget* pTop = GetWidget() ? GetWidget()->window() : nullptr;
        if (pTop && pTop->windowHandle()) pTop->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        return;
    }
    CControlBar::OnLButtonDown(nFlags, point);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (int i = 0; i < GetCount(); ++i) {
        UINT nID = m_panes[(size_t)i].nID;
        // Separators are no commands; the message pane gets its text from SetWindowText.
        if (nID == ID_SEPARATOR) continue;
        state.m_nIndex = (UINT)i;
        state.m_nID = nID;
        // A lock indicator follows its key unless a handler says otherwise.
        if (IsLockIndicator(nID)) state.Enable(AfxIsLockKeyOn(nID));
        // Must follow the lock-key default, so that a handler's Enable has the last word. FALSE
        // keeps a pane without a handler as it is, instead of disabling it.
        state.DoUpdate(pTarget, FALSE);
    }
}
