// SPDX-License-Identifier: Apache-2.0
// The state of the lock keys for the status bar's indicators. Qt gives none,
// so it is read from the X11 keyboard's named indicators when the program
// runs on X11. libX11 is opened at run time: nothing to link, and other
// platforms simply answer "off".
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>

#include "framework/StatusBar.h"
#include "framework/WndTypes.h"

BOOL AfxIsLockKeyOn(UINT nIndicatorID)
{
#if QT_CONFIG(xcb)
    const char* pszName = nIndicatorID == ID_INDICATOR_CAPS  ? "Caps Lock"
                          : nIndicatorID == ID_INDICATOR_NUM ? "Num Lock"
                          : nIndicatorID == ID_INDICATOR_SCRL ? "Scroll Lock"
                                                             : nullptr;
    if (!pszName || !qGuiApp) return FALSE;
    auto* pX11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* pDisplay = pX11 ? pX11->display() : nullptr;
    if (!pDisplay) return FALSE;
    typedef unsigned long (*PFNINTERNATOM)(Display*, const char*, int);
    typedef int (*PFNGETNAMEDINDICATOR)(Display*, unsigned long, int*, int*, void*, int*);
    static void* s_hX11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!s_hX11) return FALSE;
    static auto s_pfnInternAtom = reinterpret_cast<PFNINTERNATOM>(dlsym(s_hX11, "XInternAtom"));
    static auto s_pfnGetNamed = reinterpret_cast<PFNGETNAMEDINDICATOR>(dlsym(s_hX11, "XkbGetNamedIndicator"));
    if (!s_pfnInternAtom || !s_pfnGetNamed) return FALSE;
    unsigned long atom = s_pfnInternAtom(pDisplay, pszName, 1);
    if (!atom) return FALSE;
    int nIndex = 0, bState = 0;
    if (!s_pfnGetNamed(pDisplay, atom, &nIndex, &bState, nullptr, nullptr)) return FALSE;
    return bState ? TRUE : FALSE;
#else
    (void)nIndicatorID;
    return FALSE;
#endif
}
