// SPDX-License-Identifier: Apache-2.0
#include "framework/Idle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <algorithm>
#include <vector>

#include "framework/FrameWnd.h"

namespace {
// Updates the top-level frames each time the event dispatcher is about to block; this flag keeps a
// pass from starting inside another one.
bool g_bInIdle = false;
}  // namespace

void AfxRunIdle()
{
    if (g_bInIdle) return;
    g_bInIdle = true;
    // Iterates over a copy, and looks each pointer up in the current list before using it, because
    // an update may destroy frames.
    std::vector<CFrameWnd*> frames = CFrameWnd::GetTopLevelFrames();
    for (CFrameWnd* pFrame : frames) {
        const auto& live = CFrameWnd::GetTopLevelFrames();
        if (std::find(live.begin(), live.end(), pFrame) != live.end() && pFrame->m_hWnd)
            pFrame->SendIdleUpdateToDescendants();
    }
    g_bInIdle = false;
}

void AfxInstallIdleHook()
{
    static bool bInstalled = false;
    QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance();
    // Without a dispatcher the flag stays false, so a later call can still install the hook.
    if (bInstalled || !pDispatcher) return;
    bInstalled = true;
    QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, pDispatcher, [] { AfxRunIdle(); });
}
