// SPDX-License-Identifier: Apache-2.0
// The Qt widgets that carry a CWnd: events become the window's messages.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include "framework/WndInternal.h"

// Carries a window on Qt widgets: an outer widget for the frame area, a client widget inside it,
// and an overlay that shows a stored picture. Their event handlers hold almost no logic and pass
// the event on to the CWnd or to the Afx functions. The outer widget's destructor clears its
// window pointer, which is why handlers test it before use. Drawing is kept in a backing image the
// size of the outer widget; EnsureBacking fits it to that size and BlitBacking copies parts of it
// to the screen.
CWndWidget::CWndWidget(CWnd* pWnd, QWidget* pParent, Qt::WindowFlags flags)
    : QWidget(pParent, flags), m_pWnd(pWnd)
{
    // Qt erases nothing before a paint event with these two attributes, which avoids flicker; in
    // return painting has to cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    AfxRegisterWidget(this, pWnd);
}

// The pointer is cleared before AfxWidgetGone runs, so an event that reaches this half-destroyed
// widget meanwhile no longer finds the window.
CWndWidget::~CWndWidget()
{
    AfxUnregisterWidget(this);
    if (m_pWnd) {
        CWnd* pWnd = m_pWnd;
        m_pWnd = nullptr;
        AfxWidgetGone(pWnd);
    }
}

// Returning true ends the event here, and the specific handlers below are not called for it. The
// file-drop function sees events of every type that get this far, so it has to turn down the rest
// quickly.
bool CWndWidget::event(QEvent* e)
{
    if (m_pWnd && e->type() == QEvent::ToolTip && AfxHandleToolTip(m_pWnd, this, e)) return true;
    if (m_pWnd && AfxHandleFileDrop(m_pWnd, this, e)) return true;
    return QWidget::event(e);
}

// Serves a client widget that is some other Qt control, whose events do not pass through
// CClientWidget. Focus is only noted and the control still gets the event, whereas a tool tip that
// was handled is kept from it.
bool CWndWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    if (m_pWnd && pWatched == m_pWnd->GetClientWidget()) {
        if (e->type() == QEvent::FocusIn) AfxFocusChanged(m_pWnd, true);
        else if (e->type() == QEvent::ToolTip)
            return AfxHandleToolTip(m_pWnd, static_cast<QWidget*>(pWatched), e);
    }
    return QWidget::eventFilter(pWatched, e);
}

void CWndWidget::paintEvent(QPaintEvent* e)
{
    if (m_pWnd) AfxPaintNonClient(m_pWnd, this, e->rect());
}

void CWndWidget::resizeEvent(QResizeEvent*)
{
    if (m_pWnd) m_pWnd->HandleGeometryChange();
}

void CWndWidget::moveEvent(QMoveEvent*)
{
    if (m_pWnd) m_pWnd->HandleGeometryChange();
}

void CWndWidget::mousePressEvent(QMouseEvent* e)
{
    if (m_pWnd) AfxDispatchMouse(m_pWnd, this, e);
}
void CWndWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_pWnd) AfxDispatchMouse(m_pWnd, this, e);
}
void CWndWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (m_pWnd) AfxDispatchMouse(m_pWnd, this, e);
}
void CWndWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pWnd) AfxDispatchMouse(m_pWnd, this, e);
}

// Qt hides a widget whose close event stays accepted, and events start out accepted. Without the
// ignore the widget would vanish even when OnClose decides to keep the window.
void CWndWidget::closeEvent(QCloseEvent* e)
{
    // The window decides itself whether and how it goes away (WM_CLOSE).
    e->ignore();
    if (m_pWnd) m_pWnd->OnClose();
}

void CWndWidget::showEvent(QShowEvent*)
{
    if (m_pWnd) {
        // Geometry first, so that OnShowWindow already works with the current position and size.
        m_pWnd->HandleGeometryChange();
        m_pWnd->OnShowWindow(TRUE, 0);
    }
}

void CWndWidget::hideEvent(QHideEvent*)
{
    if (m_pWnd) m_pWnd->OnShowWindow(FALSE, 0);
}

CClientWidget::CClientWidget(CWnd* pWnd, QWidget* pParent) : QWidget(pParent), m_pWnd(pWnd)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // A click gives the focus; the Tab key passes this widget by.
    setFocusPolicy(Qt::ClickFocus);
    AfxRegisterWidget(this, pWnd);
}

bool CClientWidget::event(QEvent* e)
{
    if (e->type() == QEvent::Destroy || !m_pWnd) return QWidget::event(e);
    if (e->type() == QEvent::ToolTip && AfxHandleToolTip(m_pWnd, this, e)) return true;
    return QWidget::event(e);
}

void CClientWidget::paintEvent(QPaintEvent* e)
{
    if (m_pWnd) AfxPaintClient(m_pWnd, this, e->rect());
}

void CClientWidget::mousePressEvent(QMouseEvent* e)
{
    if (m_pWnd) AfxDispatchMouse(m_pWnd, this, e);
}
void CClientWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_pWnd) AfxDispatchMouse(m_pWnd, this, e);
}
void CClientWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (m_pWnd) AfxDispatchMouse(m_pWnd, this, e);
}
void CClientWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pWnd) AfxDispatchMouse(m_pWnd, this, e);
}
void CClientWidget::focusInEvent(QFocusEvent*)
{
    if (m_pWnd) AfxFocusChanged(m_pWnd, true);
}
void CClientWidget::focusOutEvent(QFocusEvent*)
{
    if (m_pWnd) AfxFocusChanged(m_pWnd, false);
}

CLockOverlay::CLockOverlay(CWnd* pWnd, QWidget* pParent) : QWidget(pParent), m_pWnd(pWnd)
{
    // Clicks go to the widgets underneath, as if the overlay were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CLockOverlay::paintEvent(QPaintEvent* e)
{
    if (!m_pWnd) return;
    QPainter painter(this);
    painter.drawImage(e->rect(), m_pWnd->Impl()->imgLock, e->rect());
}

// ptOffset is the widget's origin within the backing image. With an offset of (4, 23), the
// widget's pixel (0, 0) comes from (4, 23) in the image. Without an image the area turns white,
// since Qt has not erased it.
void CWndImpl::BlitBacking(QWidget* pWidget, const QRect& rcWidget, const QPoint& ptOffset)
{
    QPainter painter(pWidget);
    if (imgBacking.isNull()) {
        painter.fillRect(rcWidget, Qt::white);
        return;
    }
    painter.drawImage(rcWidget, imgBacking, rcWidget.translated(ptOffset));
}

// Keeps the old picture at the top left when the size changes: going from 100 x 80 to 120 x 80
// leaves a white strip 20 wide at the right, and going back cuts it off for good.
void CWndImpl::EnsureBacking()
{
    QWidget* pWidget = pOuter;
    if (!pWidget) return;
    QSize size = pWidget->size();
    if (imgBacking.size() == size) return;
    QImage img(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    // Reached when memory runs out or just one side is zero. The old image goes too, so
    // BlitBacking paints white and not a picture of the wrong size.
    if (img.isNull()) {
        imgBacking = QImage();
        return;
    }
    img.fill(Qt::white);
    if (!imgBacking.isNull()) {
        QPainter painter(&img);
        painter.drawImage(0, 0, imgBacking);
    }
    imgBacking = img;
}

// A key the window does not take goes to QWidget, which ignores it, and Qt then offers it to the
// parent widget.
void CWndWidget::keyPressEvent(QKeyEvent* e)
{
    if (!m_pWnd || !AfxDispatchKey(m_pWnd, e)) QWidget::keyPressEvent(e);
}
void CWndWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (!m_pWnd || !AfxDispatchKey(m_pWnd, e)) QWidget::keyReleaseEvent(e);
}
void CClientWidget::keyPressEvent(QKeyEvent* e)
{
    if (!m_pWnd || !AfxDispatchKey(m_pWnd, e)) QWidget::keyPressEvent(e);
}
void CClientWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (!m_pWnd || !AfxDispatchKey(m_pWnd, e)) QWidget::keyReleaseEvent(e);
}
