// SPDX-License-Identifier: Apache-2.0
#include "framework/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "framework/QtConvert.h"
#include "framework/Wnd.h"

namespace {
// What openbox, GNOME and KDE draw, near enough, before the frame is known.
constexpr int kGuessCaption = 30, kGuessBorder = 4;

// Null for a missing window, one without a widget, or a child widget; callers then return an empty
// rectangle or do nothing.
QWidget* TopWidget(const CWnd* pWnd)
{
    QWidget* p = pWnd && pWnd->m_hWnd ? pWnd->GetWidget() : nullptr;
    return p && p->isWindow() ? p : nullptr;
}
}  // namespace

CRect AfxGetWorkArea(const CRect& rc)
{
    QRect r = ToQRect(rc).normalized();
    QScreen* pBest = nullptr;
    long long nBest = 0;
    for (QScreen* p : QGuiApplication::screens()) {
        QRect rcCommon = p->geometry().intersected(r);
        long long n = rcCommon.isEmpty() ? 0 : (long long)rcCommon.width() * rcCommon.height();
        // Strictly greater, so the first screen wins a tie and one with no common area is never
        // chosen.
        if (n > nBest) {
            nBest = n;
            pBest = p;
        }
    }
    if (!pBest) pBest = QGuiApplication::primaryScreen();
    return pBest ? FromQRect(pBest->availableGeometry()) : CRect();
}

CRect AfxGetFrameExtents(const CWnd* pWnd)
{
    QWidget* p = TopWidget(pWnd);
    if (!p) return CRect();
    QRect rcFrame = p->frameGeometry(), rc = p->geometry();
    // Equal rectangles mean that no frame is known yet. QRect's right() and bottom() are one short
    // in both rectangles, so the differences come out exact.
    if (p->isVisible() && rcFrame != rc)
        return CRect(rc.x() - rcFrame.x(), rc.y() - rcFrame.y(), rcFrame.right() - rc.right(),
                     rcFrame.bottom() - rc.bottom());
    return CRect(kGuessBorder, kGuessCaption, kGuessBorder, kGuessBorder);
}

CRect AfxGetNormalWindowRect(const CWnd* pWnd)
{
    QWidget* p = TopWidget(pWnd);
    if (!p) return CRect();
    QRect r = (p->isMaximized() || p->isMinimized() || p->isFullScreen()) ? p->normalGeometry() : p->geometry();
    // The normal geometry may be unset; the current one then stands in.
    if (!r.isValid()) r = p->geometry();
    return FromQRect(r);
}

CRect AfxFitWindowRect(const CRect& rcWindow, const CRect& rcFrame, const CRect& rcWork)
{
    // At least 1, so that a frame larger than the work area cannot give a zero or negative size.
    int cxRoom = std::max(1, rcWork.Width() - rcFrame.left - rcFrame.right);
    int cyRoom = std::max(1, rcWork.Height() - rcFrame.top - rcFrame.bottom);
    int cx = std::min(std::max(rcWindow.Width(), 1), cxRoom);
    int cy = std::min(std::max(rcWindow.Height(), 1), cyRoom);
    // The left limit is applied last and so wins over the right one. With a work area from 0 to
    // 1000 and borders of 4, a window 300 wide at 900 moves to 696.
    int x = std::max(std::min(rcWindow.left, rcWork.right - rcFrame.right - cx), rcWork.left + rcFrame.left);
    int y = std::max(std::min(rcWindow.top, rcWork.bottom - rcFrame.bottom - cy), rcWork.top + rcFrame.top);
    return CRect(x, y, x + cx, y + cy);
}

void AfxKeepWindowOnScreen(CWnd* pWnd)
{
    QWidget* p = TopWidget(pWnd);
    if (!p || p->isMaximized() || p->isMinimized() || p->isFullScreen()) return;
    CRect rc = FromQRect(p->geometry());
    // The screen is chosen by the window without its frame; the frame counts only in the fitting.
    CRect rcFit = AfxFitWindowRect(rc, AfxGetFrameExtents(pWnd), AfxGetWorkArea(rc));
    if (rcFit != rc) pWnd->MoveWindow(rcFit);
}
