// SPDX-License-Identifier: Apache-2.0
#include "framework/MiniDockFrameWnd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "framework/DC.h"
#include "framework/DockContext.h"
#include "framework/Font.h"
#include "framework/WindowDC.h"
#include "framework/WndClass.h"

// Floats control bars in a small frameless window whose border, caption and close box are painted
// and hit-tested here. OnNcHitTest classifies the mouse position, OnNcLButtonDown turns that into
// a dock drag, a close press or a resize, and during a resize OnMouseMove and OnLButtonUp feed
// TrackResize until EndResize. Both a border drag and RecalcLayout finish in PlaceBars, the first
// with a size from the bar's CalcDynamicLayout, the second with one from the dock bar's Arrange. A
// nonzero m_nResizeHit marks a running drag and keeps RecalcLayout out. Constructed frames are
// listed in FloatingFrames, so a dock site can destroy its own.
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

namespace {
// The list is built on first use, so it exists before the first constructor adds to it. It holds
// plain pointers that own nothing; the constructor and destructor keep it exact.
std::vector<CMiniDockFrameWnd*>& FloatingFrames()
{
    static std::vector<CMiniDockFrameWnd*> frames;
    return frames;
}

// A corner belongs to two edges: HTTOPLEFT counts as left and as top, so TrackResize applies both
// the horizontal and the vertical movement.
bool IsLeftEdge(UINT n) { return n == HTLEFT || n == HTTOPLEFT || n == HTBOTTOMLEFT; }
bool IsRightEdge(UINT n) { return n == HTRIGHT || n == HTTOPRIGHT || n == HTBOTTOMRIGHT; }
bool IsTopEdge(UINT n) { return n == HTTOP || n == HTTOPLEFT || n == HTTOPRIGHT; }
bool IsBottomEdge(UINT n) { return n == HTBOTTOM || n == HTBOTTOMLEFT || n == HTBOTTOMRIGHT; }
}  // namespace

// Walks a copy, since a frame that is deleted takes itself out of the live list and would upset
// the iteration.
void AfxDestroyFloatingFrames(CFrameWnd* pSite)
{
    std::vector<CMiniDockFrameWnd*> frames = FloatingFrames();
    for (CMiniDockFrameWnd* pFrame : frames) {
        auto& live = FloatingFrames();
        // Destroying an earlier frame may have deleted this one as well, so the pointer is looked
        // up in the live list before it is dereferenced.
        if (std::find(live.begin(), live.end(), pFrame) == live.end()) continue;
        if (pFrame->m_pDockSite == pSite && pFrame->m_hWnd) pFrame->DestroyWindow();
    }
}

// A frame is listed before it has a window, which is why AfxDestroyFloatingFrames tests m_hWnd
// too.
CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) { FloatingFrames().push_back(this); }

CMiniDockFrameWnd::~CMiniDockFrameWnd()
{
    auto& v = FloatingFrames();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

CSize CMiniDockFrameWnd::CalcFrameSize(CSize sizeClient)
{
    // A client of 100 x 50 gives a window of 106 x 72: 3 on each side, and 16 more in height for
    // the caption. OnNcCalcSize takes off the same amounts, so the two must change together.
    return CSize(sizeClient.cx + 2 * BORDER, sizeClient.cy + 2 * BORDER + CAPTION);
}

BOOL CMiniDockFrameWnd::Create(CFrameWnd* pParent, DWORD dwBarStyle)
{
    m_pDockSite = pParent;
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    if (!CFrameWnd::Create(AfxControlBarClass(), nullptr, dwStyle, CRect(0, 0, 100, 50), pParent, 0, WS_EX_TOOLWINDOW))
        return FALSE;
    // The caption and the border are ours, so that a caption drag can dock
    // the bar again and a border drag asks the bar for its sizes.
    if (QWidget* pOuter = GetWidget()) {
        // Changing the window flags makes Qt hide the widget and may recreate its native window,
        // so the geometry is saved before and put back after.
        QRect g = pOuter->geometry();
        pOuter->setWindowFlags(pOuter->windowFlags() | Qt::FramelessWindowHint);
        pOuter->setGeometry(g);
    }
    DoNcCalcSize();
    // Of the caller's style only CBRS_FLOAT_MULTI reaches the dock bar; the rest is fixed here.
    DWORD dwDock = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | (dwBarStyle & CBRS_FLOAT_MULTI);
    if (!m_wndDockBar.Create(this, dwDock, AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// Takes the client size, not the window size. The rectangles are collected first, then the dock
// bar gets its size, then the bars are moved within it.
void CMiniDockFrameWnd::PlaceBars(CSize size)
{
    if (!m_wndDockBar.m_hWnd) return;
    std::vector<CDockBar::CPlacement> placements;
    m_wndDockBar.Arrange(-1, &placements);
    m_wndDockBar.MoveIfChanged(CRect(0, 0, size.cx, size.cy));
    for (const CDockBar::CPlacement& p : placements) {
        CRect rc = p.rc;
        // A lone bar takes the whole client area.
        if (placements.size() == 1) rc = CRect(0, 0, size.cx, size.cy);
        p.pBar->MoveIfChanged(rc);
    }
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    // Sizing the window below can lead back here through OnSize, which m_bInRecalcLayout stops.
    // During a drag TrackResize sets the size, and a layout from here would work against it.
    if (m_bInRecalcLayout || !m_hWnd || !m_wndDockBar.m_hWnd || IsResizing()) return;
    m_bInRecalcLayout = TRUE;
    ++m_nRecalcCount;
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    // An empty frame is hidden at once but destroyed later from the event loop. The guard flag is
    // cleared on this early way out too, or later layouts would be refused.
    if (m_wndDockBar.GetDockedCount() == 0) {
        ShowWindow(SW_HIDE);
        m_bInRecalcLayout = FALSE;
        DestroyWhenEmpty();
        return;
    }
    CSize size = m_wndDockBar.Arrange(-1, nullptr);
    CSize sizeWnd = CalcFrameSize(size);
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    if (rcWnd.Size() != sizeWnd)
        SetWindowPos(nullptr, 0, 0, sizeWnd.cx, sizeWnd.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceBars(size);
    // Hidden bars still count as docked, so a frame with only hidden bars is hidden and kept,
    // ready to show again. SW_SHOWNA shows it without taking the activation from the user's
    // window.
    BOOL bShow = m_wndDockBar.GetDockedVisibleCount() > 0;
    if (bShow && !(GetStyle() & WS_VISIBLE)) ShowWindow(SW_SHOWNA);
    else if (!bShow && (GetStyle() & WS_VISIBLE)) ShowWindow(SW_HIDE);
    OnUpdateFrameTitle(TRUE);
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::DestroyWhenEmpty()
{
    // Later: this may run inside a message of the bar that just left.
    HWND hWnd = m_hWnd;
    QTimer::singleShot(0, QCoreApplication::instance(), [hWnd] {
        // The timer holds the handle and not the frame, which may be gone by now. The lookup and
        // the class test cover that, and the count is taken again because a bar may have come back
        // in the meantime.
        CMiniDockFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandle(hWnd));
        if (pFrame && pFrame->m_wndDockBar.GetDockedCount() == 0) pFrame->DestroyWindow();
    });
}

void CMiniDockFrameWnd::KeepCaptionOnScreen()
{
    if (!m_hWnd) return;
    CRect rc;
    GetWindowRect(&rc);
    QRect rcWnd(rc.left, rc.top, rc.Width(), rc.Height());
    QScreen* pScreen = nullptr;
    int nBest = 0;
    // Picks the screen whose available area shares the most pixels with the frame; a frame that
    // touches none goes to the primary screen.
    for (QScreen* p : QGuiApplication::screens()) {
        QRect rcCommon = p->availableGeometry().intersected(rcWnd);
        int n = rcCommon.isEmpty() ? 0 : rcCommon.width() * rcCommon.height();
        if (n > nBest) {
            nBest = n;
            pScreen = p;
        }
    }
    if (!pScreen) pScreen = QGuiApplication::primaryScreen();
    if (!pScreen) return;
    QRect rcAvail = pScreen->availableGeometry();
    // The caption runs the frame's width, below the top border.
    int x = std::max(std::min(rc.left, rcAvail.x() + rcAvail.width() - rc.Width()), rcAvail.x());
    // Only the top border and caption, 19 pixels, must fit at the bottom: with 0 to 1080
    // available, a top of 1070 becomes 1061 and a top of -5 becomes 0. The max is applied last, so
    // a frame wider than the screen is aligned with its left edge.
    int y = std::max(std::min(rc.top, rcAvail.y() + rcAvail.height() - (BORDER + CAPTION)), rcAvail.y());
    if (x != rc.left || y != rc.top) SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The title is the text of the first bar, or empty without one. The comparison spares a repaint of
// the caption on layouts that leave the text alone.
void CMiniDockFrameWnd::OnUpdateFrameTitle(BOOL)
{
    CString strTitle;
    if (CControlBar* pBar = GetBar()) pBar->GetWindowText(strTitle);
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strTitle) {
        SetWindowText(strTitle.GetString());
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // While the border moves the bar has said its size already.
    if (IsResizing()) {
        PlaceBars(CSize(cx, cy));
        return;
    }
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMiniDockFrameWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    lpncsp->rgrc[0].DeflateRect(BORDER, BORDER + CAPTION, BORDER, BORDER);
}

CRect CMiniDockFrameWnd::GetCloseBoxRect() const
{
    CRect rc;
    GetWindowRect(&rc);
    int w = rc.Width();
    // A 12 x 12 box, 2 pixels inside the caption strip. For a window 106 wide it runs from (89, 5)
    // to (101, 17).
    return CRect(w - BORDER - 14, BORDER + 2, w - BORDER - 2, BORDER + 14);
}

// The point comes in screen coordinates and is made relative to the window. The order of the tests
// matters: client area first, then corners before edges, and the caption last, so its outer ends
// still size the frame.
LRESULT CMiniDockFrameWnd::OnNcHitTest(CPoint point)
{
    CRect rc;
    GetWindowRect(&rc);
    if (!rc.PtInRect(point)) return HTNOWHERE;
    CPoint pt(point.x - rc.left, point.y - rc.top);
    if (GetClientRectInWindow().PtInRect(pt)) return HTCLIENT;
    CControlBar* pBar = GetBar();
    BOOL bSizable = pBar && (pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC);
    int w = rc.Width(), h = rc.Height();
    if (bSizable) {
        // The border is 3 thick, but a corner reaches 12 pixels along each edge. With a sizable
        // bar, window point (8, 1) is HTTOPLEFT while (40, 1) is HTTOP.
        const int nCorner = 12;
        bool l = pt.x < BORDER, r = pt.x >= w - BORDER, t = pt.y < BORDER, b = pt.y >= h - BORDER;
        bool nl = pt.x < nCorner, nr = pt.x >= w - nCorner, nt = pt.y < nCorner, nb = pt.y >= h - nCorner;
        if ((t && nl) || (l && nt)) return HTTOPLEFT;
        if ((t && nr) || (r && nt)) return HTTOPRIGHT;
        if ((b && nl) || (l && nb)) return HTBOTTOMLEFT;
        if ((b && nr) || (r && nb)) return HTBOTTOMRIGHT;
        if (l) return HTLEFT;
        if (r) return HTRIGHT;
        if (t) return HTTOP;
        if (b) return HTBOTTOM;
    }
    if (pt.y >= BORDER && pt.y < BORDER + CAPTION) {
        if (GetCloseBoxRect().PtInRect(pt)) return HTCLOSE;
        return HTCAPTION;
    }
    // For a bar without CBRS_SIZE_DYNAMIC the border gives HTBORDER, which OnNcLButtonDown passes
    // to the base class, so no resize begins.
    return HTBORDER;
}

void CMiniDockFrameWnd::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rc = FillNonClientFace(this, &dc);
    CRect rcEdge = rc;
    dc.DrawEdge(&rcEdge, EDGE_RAISED, BF_RECT);
    CRect rcCaption(BORDER, BORDER, rc.right - BORDER, BORDER + CAPTION);
    dc.FillSolidRect(&rcCaption, GetSysColor(COLOR_ACTIVECAPTION));
    CString strTitle;
    GetWindowText(strTitle);
    CRect rcText = rcCaption;
    rcText.left += 3;
    // The text stops 2 pixels short of the close box, and a longer title ends in an ellipsis
    // there.
    rcText.right = GetCloseBoxRect().left - 2;
    CFont* pOldFont = dc.SelectObject(GetStockFont(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.DrawText(strTitle, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc.SelectObject(pOldFont);
    CRect rcClose = GetCloseBoxRect();
    dc.DrawFrameControl(&rcClose, DFC_CAPTION, DFCS_CAPTIONCLOSE | (m_bClosePressed ? DFCS_PUSHED : 0));
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CControlBar* pBar = GetBar();
    switch (nHitTest) {
    // A bar without a dock context is merely moved: HTCAPTION then serves as the hit code of the
    // same drag that resizes use.
    case HTCAPTION:
        // The bar's own drag: dropped over a side of the dock site it docks.
        if (pBar && pBar->m_pDockContext) pBar->m_pDockContext->StartDrag(point);
        else BeginResize(HTCAPTION, point);
        return;
    case HTCLOSE:
        // The press only marks the box; OnNcLButtonUp closes the frame if the button is released
        // there.
        m_bClosePressed = TRUE;
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return;
    case HTLEFT: case HTRIGHT: case HTTOP: case HTBOTTOM:
    case HTTOPLEFT: case HTTOPRIGHT: case HTBOTTOMLEFT: case HTBOTTOMRIGHT:
        BeginResize(nHitTest, point);
        return;
    default:
        CFrameWnd::OnNcLButtonDown(nHitTest, point);
    }
}

void CMiniDockFrameWnd::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    // Read before it is cleared, because closing needs both the press and the release on the box.
    BOOL bWasPressed = m_bClosePressed;
    if (m_bClosePressed) {
        m_bClosePressed = FALSE;
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    if (nHitTest == HTCLOSE && bWasPressed) {
        OnClose();
        return;
    }
    CFrameWnd::OnNcLButtonUp(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    CControlBar* pBar = GetBar();
    if (nHitTest == HTCAPTION && pBar && pBar->m_pDockContext) {
        pBar->m_pDockContext->ToggleDocking();
        return;
    }
    CFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // Leaving the box drops the press for good: coming back with the button still down does not
    // restore it.
    if (m_bClosePressed && nHitTest != HTCLOSE) {
        m_bClosePressed = FALSE;
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    CFrameWnd::OnNcMouseMove(nHitTest, point);
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing the floating frame hides its bars; the View menu shows them again.
    std::vector<CControlBar*> bars;
    // The bars are copied out first, since hiding them may rearrange the rows being walked.
    for (const auto& row : m_wndDockBar.m_rows)
        for (const auto& item : row) bars.push_back(item.pBar);
    CFrameWnd* pSite = m_pDockSite;
    for (CControlBar* pBar : bars) {
        if (pSite) pSite->ShowControlBar(pBar, FALSE, FALSE);
        else pBar->ShowWindow(SW_HIDE);
    }
    // With no visible bar left this hides the frame. The bars stay docked in it, so it is not
    // destroyed.
    RecalcLayout();
}

// Records where the drag began, in screen coordinates, and captures the mouse so that moves
// outside the frame still arrive. m_nResizeHit must be nonzero here, as zero means no drag.
void CMiniDockFrameWnd::BeginResize(UINT nHitTest, CPoint ptScreen)
{
    m_nResizeHit = nHitTest;
    m_ptResizeStart = ptScreen;
    GetWindowRect(&m_rcResizeStart);
    m_bWidthChanged = FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    m_sizeResize = rcClient.Size();
    SetCapture();
}

void CMiniDockFrameWnd::TrackResize(CPoint pt)
{
    if (!m_nResizeHit) return;
    int dx = pt.x - m_ptResizeStart.x, dy = pt.y - m_ptResizeStart.y;
    // Each move is worked out from the starting rectangle and not from the last one, so the
    // differences between what was asked and what the bar chose do not add up.
    CRect rc = m_rcResizeStart;
    if (m_nResizeHit == HTCAPTION) {
        SetWindowPos(nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        KeepCaptionOnScreen();
        return;
    }
    CControlBar* pBar = GetBar();
    if (!pBar) return;
    UINT n = m_nResizeHit;
    if (IsLeftEdge(n)) rc.left += dx;
    if (IsRightEdge(n)) rc.right += dx;
    if (IsTopEdge(n)) rc.top += dy;
    if (IsBottomEdge(n)) rc.bottom += dy;
    CSize nc = CalcFrameSize(CSize(0, 0));
    CSize size = m_sizeResize;
    // A new height is the bar's to keep at once; a new width only on release.
    if (IsTopEdge(n) || IsBottomEdge(n))
        size = pBar->CalcDynamicLayout(std::max(0, rc.Height() - nc.cy), LM_HORZ | LM_LENGTHY);
    // On a corner both questions are asked, and the answer for the width stands because it comes
    // later.
    if (IsLeftEdge(n) || IsRightEdge(n)) {
        size = pBar->CalcDynamicLayout(std::max(0, rc.Width() - nc.cx), LM_HORZ);
        m_bWidthChanged = TRUE;
    }
    m_sizeResize = size;
    CSize sizeWnd = CalcFrameSize(size);
    const CRect& r0 = m_rcResizeStart;
    // The bar may choose another size than the pointer asks for, so the edge opposite the dragged
    // one is held fixed. With the right edge at 300 and a resulting width of 120, the left edge
    // goes to 180.
    int x = IsLeftEdge(n) ? r0.right - sizeWnd.cx : r0.left;
    int y = IsTopEdge(n) ? r0.bottom - sizeWnd.cy : r0.top;
    SetWindowPos(nullptr, x, y, sizeWnd.cx, sizeWnd.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceBars(size);
}

void CMiniDockFrameWnd::EndResize(BOOL bCommit)
{
    if (!m_nResizeHit) return;
    // Cleared before the capture is released, because OnCaptureChanged would otherwise end the
    // drag a second time. RecalcLayout below also returns at once while this is nonzero.
    m_nResizeHit = 0;
    if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
    CControlBar* pBar = GetBar();
    // Only a width is committed, and only on a proper release. After a cancel the layout below
    // goes by the dock bar's own Arrange.
    if (bCommit && m_bWidthChanged && pBar) pBar->CalcDynamicLayout(m_sizeResize.cx, LM_HORZ | LM_COMMIT);
    m_bWidthChanged = FALSE;
    RecalcLayout();
    KeepCaptionOnScreen();   // the top border may have gone past the screen's top
}

void CMiniDockFrameWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsResizing()) {
        // The button came up where the drag never heard of it.
        if (!(nFlags & MK_LBUTTON)) {
            EndResize(FALSE);
            return;
        }
        // The drag's starting point is in screen coordinates, and client coordinates shift as the
        // frame moves.
        ClientToScreen(&point);
        TrackResize(point);
        return;
    }
    CFrameWnd::OnMouseMove(nFlags, point);
}

void CMiniDockFrameWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsResizing()) {
        ClientToScreen(&point);
        // The release point is tracked once more, so the width committed is the one under the
        // pointer at that moment.
        TrackResize(point);
        EndResize(TRUE);
        return;
    }
    CFrameWnd::OnLButtonUp(nFlags, point);
}

void CMiniDockFrameWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (IsResizing()) {
        EndResize(FALSE);
        return;
    }
    CFrameWnd::OnRButtonDown(nFlags, point);
}

void CMiniDockFrameWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the capture to another window cancels the drag; the frame's own SetCapture is let
    // through by the test against this.
    if (IsResizing() && pWnd != this) EndResize(FALSE);
    CFrameWnd::OnCaptureChanged(pWnd);
}
