// SPDX-License-Identifier: Apache-2.0
// CWnd mouse capture: the window that gets every mouse message, and its end
// when the platform takes the mouse away.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>

#include "framework/Wnd.h"

namespace {
CWnd* g_pCapture = nullptr;

// Platforms without a pointer grab (offscreen) still get capture by our own routing.
bool CanGrab() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }
}  // namespace

namespace {
// The X protocol's focus-out event, as far as it is read here.
struct CXFocusEvent {
    uint8_t nResponseType;   // 10 for FocusOut (the top bit marks a sent event)
    uint8_t nDetail;
    uint16_t nSequence;
    uint32_t nWindow;
    uint8_t nMode;
};
constexpr uint8_t kXFocusOut = 10;
constexpr uint8_t kXNotifyInferior = 2, kXNotifyPointer = 5;

// While a window has the capture: the platform taking the mouse away from it
// ends the capture as another window taking it would. That is the
// application losing the desktop's focus (switching windows), the capture's
// window being deactivated or losing the keyboard to another client's grab
// (a window switcher's), and that window being hidden or minimised (the
// pointer grab goes with it). On X11 the focus change is read from the server's
// event at once: Qt reports the deactivation only after a delay, by which time
// a release could have ended the drag as if nothing had happened.
class CCaptureGuard : public QObject, public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*) override
    {
        if (!g_pCapture || eventType != "xcb_generic_event_t") return false;
        const CXFocusEvent* e = static_cast<const CXFocusEvent*>(pMessage);
        if ((e->nResponseType & 0x7F) != kXFocusOut || e->nDetail == kXNotifyInferior ||
            e->nDetail == kXNotifyPointer)
            return false;
        QWidget* w = g_pCapture->GetWidget();
        if (w && e->nWindow == (uint32_t)w->window()->effectiveWinId()) CWnd::ReleaseCapture();
        return false;
    }

protected:
    bool eventFilter(QObject* pObj, QEvent* e) override
    {
        if (!g_pCapture) return false;
        switch (e->type()) {
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(e)->applicationState() != Qt::ApplicationActive)
                CWnd::ReleaseCapture();
            break;
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            if (QWidget* w = g_pCapture->GetWidget(); w && (pObj == w || pObj == w->window())) CWnd::ReleaseCapture();
            break;
        default:
            break;
        }
        return false;
    }
};

CCaptureGuard* CaptureGuard()
{
    static CCaptureGuard* s_pGuard = new CCaptureGuard;   // lives with the program, like the application
    return s_pGuard;
}

void WatchCapture(bool bOn)
{
    if (QCoreApplication* pApp = QCoreApplication::instance()) {
        if (bOn) {
            pApp->installEventFilter(CaptureGuard());
            pApp->installNativeEventFilter(CaptureGuard());
        } else {
            pApp->removeEventFilter(CaptureGuard());
            pApp->removeNativeEventFilter(CaptureGuard());
        }
    }
}
}  // namespace

CWnd* CWnd::SetCapture()
{
    CWnd* pOld = g_pCapture;
    if (!m_hWnd) return pOld;
    g_pCapture = this;
    if (pOld && pOld != this) {
        if (QWidget* w = pOld->GetWidget(); w && CanGrab()) w->releaseMouse();
        pOld->OnCaptureChanged(this);
    }
    if (g_pCapture == this) {
        WatchCapture(true);
        if (QWidget* w = GetWidget(); w && w->isVisible() && CanGrab()) w->grabMouse();
    }
    return pOld;
}

BOOL CWnd::ReleaseCapture()
{
    CWnd* pOld = g_pCapture;
    if (!pOld) return TRUE;
    g_pCapture = nullptr;
    WatchCapture(false);
    if (QWidget* w = pOld->GetWidget(); w && CanGrab()) w->releaseMouse();
    pOld->OnCaptureChanged(nullptr);
    return TRUE;
}

CWnd* CWnd::GetCapture() { return g_pCapture; }
