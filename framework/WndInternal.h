// SPDX-License-Identifier: Apache-2.0
// Internals of CWnd shared by its source files: the widgets that carry a
// window and the per-window state that involves Qt types.
#pragma once
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "framework/Wnd.h"
#include "framework/WndClass.h"

class QMouseEvent;
class QKeyEvent;

// The outer widget: the window rectangle, the non-client area.
class CWndWidget : public QWidget {
public:
    CWndWidget(CWnd* pWnd, QWidget* pParent, Qt::WindowFlags flags);
    ~CWndWidget() override;
    CWnd* m_pWnd;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;   // a control's widget
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};

// The client widget of an ordinary window: painted through OnPaint.
class CClientWidget : public QWidget {
public:
    CClientWidget(CWnd* pWnd, QWidget* pParent);
    CWnd* m_pWnd;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// Shows the frozen picture of a locked window over everything in it.
class CLockOverlay : public QWidget {
public:
    CLockOverlay(CWnd* pWnd, QWidget* pParent);
    CWnd* m_pWnd;

protected:
    void paintEvent(QPaintEvent* e) override;
};

struct CWndImpl {
    CWnd* pWnd = nullptr;
    QPointer<CWndWidget> pOuter;
    QPointer<QWidget> pClient;     // CClientWidget, or the control's widget
    bool bControl = false;
    const CWndClassInfo* pClass = nullptr;

    QImage imgBacking;             // window-sized: non-client and client drawing
    CRect rcClient;                // in window coordinates
    QRect rcPlacementKnown;        // the last geometry handled, to skip repeats
    CSize sizeClientSent{-1, -1};  // the last size OnSize reported
    QRegion rgnUpdate;             // client coordinates
    bool bErase = false;
    bool bNcDirty = true;
    bool bInPaint = false;
    int nPosDepth = 0;             // inside SetWindowPos: Qt's geometry events are ours

    QPointer<CLockOverlay> pLockOverlay;
    QImage imgLock;

    // Double-click detection on presses, as the window system does it.
    ulong nLastPressTime = 0;
    QPoint ptLastPress;
    int nLastButton = 0;
    CWnd* pLastPressWnd = nullptr;

    static void Destroy(CWnd* pWnd, bool bWidgetGone);
    void BlitBacking(QWidget* pWidget, const QRect& rcWidget, const QPoint& ptOffset);
    void EnsureBacking();
};

// Window registry and dispatch shared by the CWnd sources.
void AfxRegisterWidget(const QWidget* pWidget, CWnd* pWnd);
void AfxUnregisterWidget(const QWidget* pWidget);
// A mouse event of one of pWnd's widgets, as the window's messages.
void AfxDispatchMouse(CWnd* pWnd, QWidget* pWidget, QMouseEvent* e);
// The widget whose cursor SetCursor sets now.
QWidget* AfxCursorWidget();
// Client widget painting: OnPaint for what is invalid, then the backing.
void AfxPaintClient(CWnd* pWnd, QWidget* pWidget, const QRect& rcUpdate);
void AfxPaintNonClient(CWnd* pWnd, QWidget* pWidget, const QRect& rcUpdate);
void AfxFocusChanged(CWnd* pWnd, bool bIn);
// A key event of one of pWnd's widgets; false when the window has no use for it.
bool AfxDispatchKey(CWnd* pWnd, QKeyEvent* e);
bool AfxHandleToolTip(CWnd* pWnd, QWidget* pWidget, QEvent* e);
// Files dragged over or dropped on a window that accepts them (WndDrop.cpp);
// false for every other event.
bool AfxHandleFileDrop(CWnd* pWnd, QWidget* pWidget, QEvent* e);
// Drops every reference of the input code to a window that is going away.
void AfxForgetWindow(CWnd* pWnd);
// Called when Qt destroys a window's outer widget before DestroyWindow did.
void AfxWidgetGone(CWnd* pWnd);
