// SPDX-License-Identifier: Apache-2.0
#include "framework/DockBar.h"

#include <algorithm>

#include "framework/FrameWnd.h"
#include "framework/WndClass.h"

// Keeps docked control bars in rows and works out where each one goes. DockControlBar records a
// bar in m_rows and makes its window a child; later OnSizeParent has Arrange compute the places
// and moves the bars there. m_rows and each bar's m_pDockBar refer to one another, so joining,
// leaving and destruction must update both. The same code serves a frame's side and the inside of
// a floating frame, where m_bFloating turns off wrapping and the length limit.
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating) {}

CDockBar::~CDockBar()
{
    // Covers a dock bar that goes without OnDestroy having run; after OnDestroy, m_rows is empty.
    // A bar that already points to another dock bar is left alone.
    for (auto& row : m_rows)
        for (CDockItem& item : row)
            if (item.pBar->m_pDockBar == this) item.pBar->m_pDockBar = nullptr;
    m_rows.clear();
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // dwStyle carries two sets of bits: the CBRS_ ones stay in m_dwBarStyle and must not reach the
    // window as window styles.
    m_dwBarStyle = dwStyle & CBRS_ALL;
    if (m_bFloating) m_dwBarStyle |= CBRS_FLOATING;
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    return CWnd::Create(AfxControlBarClass(), nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CDockBar::HasBar(const CControlBar* pBar) const
{
    for (const auto& row : m_rows)
        for (const CDockItem& item : row)
            if (item.pBar == pBar) return TRUE;
    return FALSE;
}

int CDockBar::GetDockedCount() const
{
    // Hidden bars count too, unlike in GetDockedVisibleCount.
    int n = 0;
    for (const auto& row : m_rows) n += (int)row.size();
    return n;
}

int CDockBar::GetDockedVisibleCount() const
{
    int n = 0;
    for (const auto& row : m_rows)
        for (const CDockItem& item : row)
            if (item.pBar->IsVisible()) ++n;
    return n;
}

CControlBar* CDockBar::GetFirstBar() const
{
    for (const auto& row : m_rows)
        if (!row.empty()) return row.front().pBar;
    return nullptr;
}

void CDockBar::UpdateBarStyle(CControlBar* pBar) const
{
    // The bar takes the side's alignment and the border facing the middle.
    DWORD dw = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
    if (m_bFloating) dw |= CBRS_ALIGN_TOP | CBRS_FLOATING;
    else dw |= m_dwBarStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    pBar->SetBarStyle(dw);
}

void CDockBar::InsertRecord(CControlBar* pBar, const CRect* lpRect)
{
    // Without a rectangle, rows to compare it with, or a window to convert its coordinates, the
    // bar simply gets a new last row.
    if (!lpRect || m_rows.empty() || !m_hWnd) {
        m_rows.push_back({CDockItem{pBar, 0}});
        return;
    }
    CRect rc = *lpRect;
    ScreenToClient(&rc);
    BOOL bHorz = IsHorz();
    // The middle across picks the row, the near edge along it picks the place. On a horizontal
    // bar, a client top of 20 and bottom of 44 give 32, and a left of -5 gives 0.
    int nAcross = bHorz ? (rc.top + rc.bottom) / 2 : (rc.left + rc.right) / 2;
    int nAlong = std::max(0, bHorz ? rc.left : rc.top);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // The row's extent across, from where its bars are now.
        int a = 0x7FFFFFFF, b = -0x7FFFFFFF;
        for (const CDockItem& item : m_rows[i]) {
            // A bar that is not a child here has no rectangle in this bar's coordinates. If all
            // are skipped, a stays above b, which marks the row as having no extent.
            if (item.pBar->GetParent() != this || !item.pBar->IsVisible()) continue;
            CRect r = item.pBar->GetRectInParent();
            a = std::min(a, bHorz ? r.top : r.left);
            b = std::max(b, bHorz ? r.bottom : r.right);
        }
        if (a > b) continue;   // nothing on show in this row
        // Rows are tried in order, so this means the gap before row i: with rows at 0..26 and
        // 30..56, a middle of 28 gets a new row between them.
        if (nAcross < a) {
            m_rows.insert(m_rows.begin() + (long)i, {CDockItem{pBar, nAlong}});
            return;
        }
        if (nAcross < b) {
            auto& row = m_rows[i];
            auto it = row.begin();
            // Stops at the first bar that starts beyond nAlong: between bars at 0 and 200, a place
            // of 120 goes in the middle. A bar that is not a child counts as starting at 0 and is
            // passed.
            while (it != row.end()) {
                CRect r = it->pBar->GetParent() == this ? it->pBar->GetRectInParent() : CRect();
                if ((bHorz ? r.left : r.top) > nAlong) break;
                ++it;
            }
            row.insert(it, CDockItem{pBar, nAlong});
            return;
        }
    }
    m_rows.push_back({CDockItem{pBar, nAlong}});
}

void CDockBar::DockControlBar(CControlBar* pBar, const CRect* lpRect)
{
    if (!pBar || pBar == this || !pBar->m_hWnd) return;
    // The old record goes first, so a bar is never listed twice. Leaving another dock bar also
    // makes that one's frame lay out again; moving within this one does not.
    if (pBar->m_pDockBar && pBar->m_pDockBar != this) pBar->m_pDockBar->RemoveControlBar(pBar);
    else if (pBar->m_pDockBar == this) ForgetBar(pBar);
    InsertRecord(pBar, lpRect);
    pBar->m_pDockBar = this;
    if (!pBar->m_pDockSite && !m_bFloating) pBar->m_pDockSite = m_pDockSite;
    UpdateBarStyle(pBar);
    if (pBar->GetParent() != this) pBar->SetParent(this);
    // The bar works out its non-client area for the new side.
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CDockBar::ForgetBar(CControlBar* pBar)
{
    for (auto& row : m_rows)
        row.erase(std::remove_if(row.begin(), row.end(), [&](const CDockItem& item) { return item.pBar == pBar; }),
                  row.end());
    // Rows left empty are dropped, so each remaining row holds at least one bar.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const auto& row) { return row.empty(); }),
                 m_rows.end());
    if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    if (!HasBar(pBar)) return FALSE;
    ForgetBar(pBar);
    if (CWnd* pParent = GetParent(); pParent && pParent->IsFrameWnd()) {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(pParent);
        // A floating frame follows at once (it hides when nothing is left).
        if (m_bFloating) pFrame->RecalcLayout();
        else pFrame->DelayRecalcLayout();
    }
    return TRUE;
}

CSize CDockBar::Arrange(int nLength, std::vector<CPlacement>* pPlacements)
{
    // The loop below thinks in lengths along a row and thickness across it, so rows and columns
    // share it; cx and cy swap roles for a vertical bar.
    BOOL bHorz = IsHorz();
    DWORD dwMode = m_bFloating ? (LM_HORZ | LM_MRUWIDTH) : bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
    int nAcross = 0, nLongest = 0;
    for (const auto& row : m_rows) {
        int nAlong = 0, nThick = 0;
        for (const CDockItem& item : row) {
            CControlBar* pBar = item.pBar;
            if (!pBar->IsVisible()) continue;
            CSize size = pBar->CalcDynamicLayout(-1, dwMode);
            int nLen = std::max(0, bHorz ? size.cx : size.cy);
            int nT = std::max(0, bHorz ? size.cy : size.cx);
            if (!m_bFloating && nLength >= 0) nLen = std::min(nLen, nLength);
            // A bar starts at its own nPos or after its neighbour, whichever is further. With
            // nLength 500, a neighbour ending at 300 and nPos 350, a length of 180 slides back to
            // 320, while 250 cannot fit even at 300 and wraps to 0. nPos is not changed, so the
            // bar returns to its place when there is room.
            int nStart = std::max(nAlong, item.nPos);
            // Slide back toward the row's start to fit; wrap when even that fails.
            if (!m_bFloating && nStart + nLen > nLength) nStart = std::max(nAlong, nLength - nLen);
            if (!m_bFloating && nAlong > 0 && nStart + nLen > nLength) {
                // Only the placement wraps; m_rows still holds both bars in one row.
                nAcross += nThick;
                nAlong = nThick = 0;
                nStart = 0;
            }
            CRect rc = bHorz ? CRect(nStart, nAcross, nStart + nLen, nAcross + nT)
                             : CRect(nAcross, nStart, nAcross + nT, nStart + nLen);
            if (pPlacements) pPlacements->push_back({pBar, rc});
            nAlong = nStart + nLen;
            nThick = std::max(nThick, nT);
            nLongest = std::max(nLongest, nAlong);
        }
        nAcross += nThick;
    }
    // A side bar answers the full length it was given, a floating one only what its longest row
    // needs.
    int nL = m_bFloating || nLength < 0 ? nLongest : nLength;
    return bHorz ? CSize(nL, nAcross) : CSize(nAcross, nL);
}

CSize CDockBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect rc;
    GetClientRect(&rc);
    return Arrange(m_bFloating ? -1 : IsHorz() ? rc.Width() : rc.Height(), nullptr);
}

void CDockBar::OnSizeParent(AFX_SIZEPARENTPARAMS* pLayout)
{
    if (!IsVisible() || m_bFloating) return;
    CRect rc = pLayout->rect;
    BOOL bHorz = IsHorz();
    std::vector<CPlacement> placements;
    CSize size = Arrange(bHorz ? rc.Width() : rc.Height(), &placements);
    // The thickness is kept inside the room left; the length is the bar's own.
    if (bHorz)
        size.cy = std::max(0, std::min(size.cy, rc.Height()));
    else
        size.cx = std::max(0, std::min(size.cx, rc.Width()));
    AfxTakeBarStrip(pLayout, m_dwBarStyle, bHorz, size, rc);
    // A query only measures, so no window may move.
    if (pLayout->bQuery) return;
    MoveIfChanged(rc);
    // A bar thicker than the strip is cut to it, so its far side (a sizing
    // edge, a gripper's boxes) stays in view; it keeps asking for its own
    // size and gets it back when there is room again.
    for (CPlacement& p : placements) {
        int& nFar = bHorz ? p.rc.bottom : p.rc.right;
        int& nNear = bHorz ? p.rc.top : p.rc.left;
        // With a strip of 30, a bar at 0..40 becomes 0..30, and one in a second row at 32..50
        // becomes 30..30, with no thickness.
        int nLimit = bHorz ? size.cy : size.cx;
        nNear = std::min(nNear, nLimit);
        nFar = std::min(nFar, nLimit);
        p.pBar->MoveIfChanged(p.rc);
    }
}

void CDockBar::OnDestroy()
{
    // The frame is going: its floating frames go with it, and no bar keeps a
    // pointer to this dock bar.
    if (!m_bFloating && m_pDockSite) AfxDestroyFloatingFrames(m_pDockSite);
    // Done after the floating frames are gone and before the base class, while the recorded bars
    // can still be reached through m_rows.
    for (auto& row : m_rows)
        for (CDockItem& item : row)
            if (item.pBar->m_pDockBar == this) item.pBar->m_pDockBar = nullptr;
    m_rows.clear();
    CControlBar::OnDestroy();
}
