// SPDX-License-Identifier: Apache-2.0
// CWnd input: mouse messages by hit test, cursors, keys, focus and tool tips
// (the capture is in WndCapture.cpp).
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <cstring>

#include "framework/Cursor.h"
#include "framework/QtConvert.h"
#include "framework/Resources.h"
#include "framework/VirtualKeys.h"
#include "framework/WndInternal.h"

namespace {
// Translates Qt mouse, key, focus and tool tip events into calls of a window's handlers.
// AfxDispatchMouse sends a mouse event to the capture window if there is one; otherwise a hit test
// picks the target, OnSetCursor runs, and the client or non-client handler follows. Keys prefer
// the capture window too. The focus owner is kept in g_pFocus, which AfxFocusChanged moves and
// AfxForgetWindow must clear when a window goes away, since it is a plain pointer.
CWnd* g_pFocus = nullptr;
// Set only for the duration of a CCursorScope. The QPointer turns null by itself if a handler
// destroys the widget meanwhile.
QPointer<QWidget> g_pCursorWidget;

// The order is that of the two tables in MessageOf, which are indexed by these values.
enum MouseKind { kMove, kLDown, kLUp, kLDbl, kRDown, kRUp, kRDbl };

UINT ButtonFlags(Qt::MouseButtons buttons)
{
    UINT n = 0;
    if (buttons & Qt::LeftButton) n |= MK_LBUTTON;
    if (buttons & Qt::RightButton) n |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) n |= MK_MBUTTON;
    return n;
}

// Qt leaves the button just released out of buttons(), so a left release arrives without
// MK_LBUTTON while a left press carries it.
UINT KeyFlags(const QMouseEvent* e)
{
    UINT n = ButtonFlags(e->buttons());
    if (e->modifiers() & Qt::ShiftModifier) n |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) n |= MK_CONTROL;
    return n;
}

void DeliverClient(CWnd* pWnd, int nKind, UINT nFlags, CPoint pt)
{
    switch (nKind) {
    case kMove: pWnd->OnMouseMove(nFlags, pt); break;
    case kLDown: pWnd->OnLButtonDown(nFlags, pt); break;
    case kLUp: pWnd->OnLButtonUp(nFlags, pt); break;
    case kLDbl: pWnd->OnLButtonDblClk(nFlags, pt); break;
    case kRDown: pWnd->OnRButtonDown(nFlags, pt); break;
    case kRUp: pWnd->OnRButtonUp(nFlags, pt); break;
    // A second right press is delivered as one more button-down.
    case kRDbl: pWnd->OnRButtonDown(nFlags, pt); break;
    }
}

void DeliverNonClient(CWnd* pWnd, int nKind, UINT nHit, CPoint pt)
{
    switch (nKind) {
    case kMove: pWnd->OnNcMouseMove(nHit, pt); break;
    case kLDown: pWnd->OnNcLButtonDown(nHit, pt); break;
    case kLUp: pWnd->OnNcLButtonUp(nHit, pt); break;
    case kLDbl: pWnd->OnNcLButtonDblClk(nHit, pt); break;
    case kRDown:
    case kRDbl: pWnd->OnNcRButtonDown(nHit, pt); break;
    // A right release over the non-client area has no handler and ends here.
    case kRUp: break;
    }
}

UINT MessageOf(int nKind, bool bClient)
{
    static const UINT client[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                  WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    // The last entry repeats the button-down message, in line with DeliverNonClient, which treats
    // a right double click as a press.
    static const UINT nc[] = {WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK,
                              WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDOWN};
    return bClient ? client[nKind] : nc[nKind];
}

bool HasDblClks(const CWnd* pWnd) { return (pWnd->GetClassLong(GCL_STYLE) & CS_DBLCLKS) != 0; }

// Names the widget that cursor calls apply to while a handler runs. The former value is put back
// at the end, so a dispatch nested inside a handler leaves the outer one intact.
struct CCursorScope {
    QPointer<QWidget> pOld;
    explicit CCursorScope(QWidget* p) : pOld(g_pCursorWidget) { g_pCursorWidget = p; }
    ~CCursorScope() { g_pCursorWidget = pOld; }
};
}  // namespace

UINT AfxGetMouseButtons() { return ButtonFlags(QGuiApplication::mouseButtons()); }

QWidget* AfxCursorWidget()
{
    // Outside a dispatch the capture window's outer widget takes the cursor; with no capture there
    // is no widget to set it on.
    if (g_pCursorWidget) return g_pCursorWidget;
    if (CWnd* pCapture = CWnd::GetCapture()) return pCapture->GetWidget();
    return nullptr;
}

// Chooses a target window for the event and calls its handler. Any handler on the way may destroy
// the target, hence the repeated tests of m_hWnd.
void AfxDispatchMouse(CWnd* pWnd, QWidget* pWidget, QMouseEvent* e)
{
    e->accept();
    int nKind;
    bool bRight = e->button() == Qt::RightButton;
    switch (e->type()) {
    case QEvent::MouseButtonPress: nKind = bRight ? kRDown : kLDown; break;
    case QEvent::MouseButtonRelease: nKind = bRight ? kRUp : kLUp; break;
    case QEvent::MouseButtonDblClick: nKind = bRight ? kRDbl : kLDbl; break;
    case QEvent::MouseMove: nKind = kMove; break;
    default: return;
    }
    // The switch above files every button but the right one under the left kinds, so without this
    // line a middle press would arrive as OnLButtonDown.
    if (nKind != kMove && e->button() != Qt::LeftButton && !bRight) return;
    QPoint ptGlobal = e->globalPosition().toPoint();
    CPoint ptScreen(ptGlobal.x(), ptGlobal.y());
    UINT nFlags = KeyFlags(e);

    if (CWnd* pCapture = CWnd::GetCapture()) {
        // Under capture every mouse message is a client message of the capture window.
        CWnd* pTarget = pCapture;
        CCursorScope scope(pTarget->GetWidget());
        // The point may be negative or beyond the client size, as the mouse can be anywhere while
        // captured.
        CPoint pt = ptScreen;
        pTarget->ScreenToClient(&pt);
        // A class without CS_DBLCLKS gets a plain press in place of the double click.
        if (nKind == kLDbl && !HasDblClks(pTarget)) nKind = kLDown;
        if (nKind == kRDbl && !HasDblClks(pTarget)) nKind = kRDown;
        DeliverClient(pTarget, nKind, nFlags, pt);
        return;
    }

    // Qt keeps a pressed widget's events going to it; the window system sends
    // them to the window under the mouse.
    CWnd* pTarget = pWnd;
    CRect rcWindow;
    pWnd->GetWindowRect(&rcWindow);
    // When no window of ours is found under the mouse, pWnd stays the target.
    if (!rcWindow.PtInRect(ptScreen))
        if (CWnd* pUnder = CWnd::FromWidget(QApplication::widgetAt(ptGlobal))) pTarget = pUnder;
    LRESULT nHit = pTarget->OnNcHitTest(ptScreen);
    // A window answering HTTRANSPARENT passes the mouse to its parent, which is then asked about
    // the same screen point. The climb ends at a window without a parent, whose answer stands.
    while (nHit == HTTRANSPARENT && pTarget->GetParent()) {
        pTarget = pTarget->GetParent();
        nHit = pTarget->OnNcHitTest(ptScreen);
    }
    if (!pTarget->m_hWnd) return;

    // Double clicks are recognised on the press, as the window system does;
    // Qt's own double-click event that follows is then dropped.
    CWndImpl* p = pTarget->Impl();
    bool bQtDbl = nKind == kLDbl || nKind == kRDbl;
    if (bQtDbl) {
        // The value -1 was left by the press that already went out as a double click; this event
        // is its duplicate and is used up here.
        if (p->nLastButton == -1) {
            p->nLastButton = 0;
            return;
        }
        if (!HasDblClks(pTarget)) nKind = nKind == kLDbl ? kLDown : kRDown;
    } else if (nKind == kLDown || nKind == kRDown) {
        int nButton = nKind == kLDown ? 1 : 2;
        ulong nTime = e->timestamp();
        // Same button, within the interval and at most 4 pixels away, counted as horizontal plus
        // vertical distance: a shift of (3, 1) passes, (3, 2) does not. With an interval of 400
        // ms, presses at 1000 and 1300 make a double click.
        bool bDouble = HasDblClks(pTarget) && p->pLastPressWnd == pTarget && p->nLastButton == nButton &&
                       nTime - p->nLastPressTime <= (ulong)QApplication::doubleClickInterval() &&
                       (ptGlobal - p->ptLastPress).manhattanLength() <= 4;
        if (bDouble) {
            nKind = nKind == kLDown ? kLDbl : kRDbl;
            p->nLastButton = -1;   // swallow Qt's double-click event
            // Forgetting the window makes a quick third press start a new pair instead of a second
            // double click.
            p->pLastPressWnd = nullptr;
        } else {
            p->nLastButton = nButton;
            p->nLastPressTime = nTime;
            p->ptLastPress = ptGlobal;
            p->pLastPressWnd = pTarget;
        }
    }

    bool bClient = nHit == HTCLIENT;
    // The cursor goes on the widget under the mouse: over the non-client
    // area that is the outer widget, also where the hit test answers HTCLIENT
    // (else a cursor set there once would stay).
    CRect rcOuter;
    pTarget->GetWindowRect(&rcOuter);
    bool bOverClient =
        pTarget->GetClientRectInWindow().PtInRect(CPoint(ptScreen.x - rcOuter.left, ptScreen.y - rcOuter.top));
    QWidget* pCursorWidget = bOverClient ? pTarget->GetClientWidget() : pTarget->GetWidget();
    // The widget that received the event stands in when the target has none for that area.
    CCursorScope scope(pCursorWidget ? pCursorWidget : pWidget);
    // The cursor is settled before the mouse handler runs, so a cursor set by the handler itself
    // has the last word.
    pTarget->OnSetCursor(pTarget, (UINT)nHit, MessageOf(nKind, bClient));
    if (!pTarget->m_hWnd) return;
    if (bClient) {
        CPoint pt = ptScreen;
        pTarget->ScreenToClient(&pt);
        DeliverClient(pTarget, nKind, nFlags, pt);
    } else {
        // Non-client handlers get screen coordinates, client handlers get client ones.
        DeliverNonClient(pTarget, nKind, (UINT)nHit, ptScreen);
    }
}

// Tests from the inside out: outside the window, client area, sizing frame, then plain border.
LRESULT CWnd::OnNcHitTest(CPoint point)
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(point)) return HTNOWHERE;
    CPoint pt(point.x - rcWindow.left, point.y - rcWindow.top);
    if (m_pImpl->rcClient.PtInRect(pt)) return HTCLIENT;
    if (m_dwStyle & WS_THICKFRAME) {
        int w = rcWindow.Width(), h = rcWindow.Height(), n = 4;
        // In a 200 x 100 window x = 2 is on the left frame and x = 196 the first column of the
        // right one. Pixels further in, such as those of a client edge, fall through to HTBORDER.
        bool l = pt.x < n, r = pt.x >= w - n, t = pt.y < n, b = pt.y >= h - n;
        // Corners come before sides, because a corner pixel satisfies both side tests and would
        // otherwise be taken for a plain edge.
        if (t && l) return HTTOPLEFT;
        if (t && r) return HTTOPRIGHT;
        if (b && l) return HTBOTTOMLEFT;
        if (b && r) return HTBOTTOMRIGHT;
        if (l) return HTLEFT;
        if (r) return HTRIGHT;
        if (t) return HTTOP;
        if (b) return HTBOTTOM;
    }
    return HTBORDER;
}

BOOL CWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The parent has the first word, then the class cursor or a border cursor.
    if ((m_dwStyle & WS_CHILD) && m_pParentWnd && m_pParentWnd->OnSetCursor(pWnd, nHitTest, message))
        return TRUE;
    // An ancestor asked on behalf of a child stops here, so that its own class cursor does not
    // replace the child's.
    if (pWnd != this) return FALSE;
    UINT nCursor = IDC_ARROW;
    switch (nHitTest) {
    case HTCLIENT: {
        HCURSOR h = reinterpret_cast<HCURSOR>(GetClassLong(GCL_HCURSOR));
        // Without a class cursor the current one is left as it is.
        if (!h) return FALSE;
        ::SetCursor(h);
        return TRUE;
    }
    case HTLEFT: case HTRIGHT: nCursor = IDC_SIZEWE; break;
    case HTTOP: case HTBOTTOM: nCursor = IDC_SIZENS; break;
    case HTTOPLEFT: case HTBOTTOMRIGHT: nCursor = IDC_SIZENWSE; break;
    case HTTOPRIGHT: case HTBOTTOMLEFT: nCursor = IDC_SIZENESW; break;
    default: break;
    }
    ::SetCursor(LoadCursor(nullptr, nCursor));
    return FALSE;
}

void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnNcLButtonDown(UINT, CPoint) {}
void CWnd::OnNcLButtonUp(UINT, CPoint) {}
void CWnd::OnNcLButtonDblClk(UINT, CPoint) {}
void CWnd::OnNcRButtonDown(UINT, CPoint) {}
void CWnd::OnNcMouseMove(UINT, CPoint) {}
void CWnd::OnCaptureChanged(CWnd*) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}


bool AfxDispatchKey(CWnd* pWnd, QKeyEvent* e)
{
    UINT nChar = AfxVirtualKeyFromQt(e->key());
    // Keys with no virtual key code are reported as unused.
    if (!nChar) return false;
    CWnd* pCapture = CWnd::GetCapture();
    CWnd* pTarget = pCapture ? pCapture : pWnd;
    // A repeated key gives 2 whatever the number of repeats; it marks the repeat and does not
    // count it.
    UINT nRep = e->isAutoRepeat() ? 2 : 1;
    if (e->type() == QEvent::KeyPress) pTarget->OnKeyDown(nChar, nRep, 0);
    else pTarget->OnKeyUp(nChar, nRep, 0);
    return true;
}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}


CWnd* CWnd::SetFocus()
{
    CWnd* pOld = g_pFocus;
    if (!m_hWnd) return pOld;
    if (QWidget* w = GetClientWidget()) w->setFocus(Qt::OtherFocusReason);
    // Called directly as well, so that the focus is recorded even if Qt gives no focus event now.
    // If one has already come through, the call finds g_pFocus equal to this window and does
    // nothing.
    AfxFocusChanged(this, true);
    return pOld;
}

CWnd* CWnd::GetFocus() { return g_pFocus; }

void AfxForgetWindow(CWnd* pWnd)
{
    // No OnKillFocus is sent. A pointer left here would be used by the next focus change.
    if (g_pFocus == pWnd) g_pFocus = nullptr;
}

void AfxFocusChanged(CWnd* pWnd, bool bIn)
{
    // Losing the focus alone changes nothing; the old owner hears of it when another window gains
    // it.
    if (!bIn || g_pFocus == pWnd) return;
    CWnd* pOld = g_pFocus;
    // Updated before the handlers run, so GetFocus already names the new owner inside OnKillFocus.
    g_pFocus = pWnd;
    if (pOld) pOld->OnKillFocus(pWnd);
    if (pWnd->m_hWnd) pWnd->OnSetFocus(pOld);
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    BOOL bOld = m_bToolTips;
    m_bToolTips = bEnable;
    return bOld;
}

// Asks this window's OnNotify for the text as a tool tip control would, with the child's handle as
// the tool's ID.
CString CWnd::GetToolTipText(CWnd* pChild)
{
    TOOLTIPTEXTA ttt;
    // Zeroed so that fields the handler leaves alone can be told from an answer.
    std::memset(&ttt, 0, sizeof(ttt));
    ttt.hdr.hwndFrom = nullptr;   // the tip itself is no window of ours
    ttt.hdr.idFrom = reinterpret_cast<UINT_PTR>(pChild->m_hWnd);
    ttt.hdr.code = TTN_NEEDTEXTA;
    ttt.uFlags = TTF_IDISHWND;
    LRESULT lResult = 0;
    if (!OnNotify(0, reinterpret_cast<LPARAM>(&ttt), &lResult)) return CString();
    // Ends the text even if the handler filled the whole buffer. Text in the buffer takes
    // precedence over lpszText.
    ttt.szText[sizeof(ttt.szText) - 1] = 0;
    if (ttt.szText[0]) return CString(ttt.szText);
    return CString(ttt.lpszText);
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const { return -1; }

// The event must be a QHelpEvent, as it is cast without a test. A result of false means that no
// window took charge of the tip.
bool AfxHandleToolTip(CWnd* pWnd, QWidget* pWidget, QEvent* e)
{
    QHelpEvent* pEvent = static_cast<QHelpEvent*>(e);
    // A window that answers for its own points: the tip holds while the mouse
    // stays inside the rectangle it gave.
    if (pWnd->IsToolTipsEnabled() && pWnd->GetClientWidget()) {
        QWidget* pClient = pWnd->GetClientWidget();
        TOOLINFO ti;
        if (pWnd->OnToolHitTest(FromQPoint(pClient->mapFromGlobal(pEvent->globalPos())), &ti) != -1) {
            if (ti.strText.IsEmpty()) {
                // No tip here, and none of the parent's either.
                QToolTip::hideText();
                return true;
            }
            QRect rcTool = ToQRect(ti.rect);
            // The tool's rectangle is in client coordinates, but showText wants it in those of
            // pWidget, so its corner goes by way of the screen.
            rcTool.moveTopLeft(pWidget->mapFromGlobal(pClient->mapToGlobal(rcTool.topLeft())));
            QToolTip::showText(pEvent->globalPos(), ToQString(ti.strText), pWidget, rcTool);
            return true;
        }
    }
    // The nearest ancestor with tool tips enabled answers for its child that holds pWnd.
    CWnd* pTool = pWnd;
    CWnd* pOwner = pWnd->GetParent();
    // pTool trails one step behind pOwner and ends as the owner's direct child. If only the
    // grandparent has tips enabled, it is asked about the parent, not about pWnd.
    while (pOwner && !pOwner->IsToolTipsEnabled()) {
        pTool = pOwner;
        pOwner = pOwner->GetParent();
    }
    if (!pOwner) return false;
    CString str = pOwner->GetToolTipText(pTool);
    QHelpEvent* pHelp = static_cast<QHelpEvent*>(e);
    if (str.IsEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(pHelp->globalPos(), QString::fromUtf8(str.GetString()), pWidget);
    }
    return true;
}
