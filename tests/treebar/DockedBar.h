// SPDX-License-Identifier: Apache-2.0
// A docking bar as the main frame makes it: a shown frame that docks on
// every side, and the bar created in it with its gripper and docked.
#pragma once
#include <gtest/gtest.h>

#include <QTest>

#include "framework/DockBar.h"
#include "framework/FrameWnd.h"
#include "treebar/SizableBar.h"

namespace fixture {

// A frame at rc on the screen, shown; it deletes itself when its window goes.
inline CFrameWnd* MakeShownFrame(const CRect& rc)
{
    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rc)) return nullptr;
    pFrame->ShowWindow(SW_SHOW);
    if (!QTest::qWaitForWindowExposed(pFrame->GetWidget())) return nullptr;
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    return pFrame;
}

// pBar created in pFrame with the main frame's styles and docked in dock bar
// nDockBarId; the second layout gives it the dock bar's full length.
inline ::testing::AssertionResult DockSizableBar(CFrameWnd* pFrame, CSizableBar* pBar, const char* pszTitle,
                                                 CSize sizeDefault, UINT nID, UINT nDockBarId)
{
    if (!pFrame) return ::testing::AssertionFailure() << "no frame";
    if (!pBar->Create(pszTitle, pFrame, sizeDefault, TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_TOP))
        return ::testing::AssertionFailure() << "the bar's window was not created";
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(pBar, nDockBarId);
    pFrame->RecalcLayout();
    pFrame->RecalcLayout();
    return ::testing::AssertionSuccess();
}

}  // namespace fixture
