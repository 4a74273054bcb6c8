// SPDX-License-Identifier: Apache-2.0
#include "framework/Idle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <vector>

#include "framework/FrameWnd.h"

namespace {
struct CIdleHandler {
    const void* pKey;
    std::function<void()> fn;
};
std::vector<CIdleHandler>& Handlers()
{
    static std::vector<CIdleHandler> handlers;
    return handlers;
}
bool g_bInIdle = false;
}  // namespace

void AfxRunIdle()
{
    if (g_bInIdle) return;
    g_bInIdle = true;
    std::vector<CFrameWnd*> frames = CFrameWnd::GetTopLevelFrames();
    for (CFrameWnd* pFrame : frames) {
        const auto& live = CFrameWnd::GetTopLevelFrames();
        if (std::find(live.begin(), live.end(), pFrame) != live.end() && pFrame->m_hWnd)
            pFrame->SendIdleUpdateToDescendants();
    }
    std::vector<CIdleHandler> handlers = Handlers();
    for (const CIdleHandler& h : handlers) h.fn();
    g_bInIdle = false;
}

void AfxInstallIdleHook()
{
    static bool bInstalled = false;
    QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance();
    if (bInstalled || !pDispatcher) return;
    bInstalled = true;
    QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, pDispatcher, [] { AfxRunIdle(); });
}

void AfxRegisterIdleHandler(const void* pKey, std::function<void()> fn)
{
    AfxUnregisterIdleHandler(pKey);
    Handlers().push_back({pKey, std::move(fn)});
}

void AfxUnregisterIdleHandler(const void* pKey)
{
    auto& v = Handlers();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const CIdleHandler& h) { return h.pKey == pKey; }), v.end());
}
