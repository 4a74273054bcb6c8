// SPDX-License-Identifier: Apache-2.0
// Window classes: a class style, a cursor, a background brush and an icon
// under a name that CWnd::Create takes.
#pragma once
#include "framework/String.h"
#include "framework/WndTypes.h"

struct CWndClassInfo {
    CString strName;
    UINT nClassStyle = 0;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;   // null: the window erases nothing
    HICON hIcon = nullptr;
};

// The name of a class with these values; the same values give the same name.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                            HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
// Registers a class under a name of the caller's; FALSE if the name is taken.
BOOL AfxRegisterClass(const CWndClassInfo& info);
// The class of that name, or null. The framework's own names are "AfxWnd"
// (CS_DBLCLKS, arrow, no background), "AfxFrameOrView" (also redraws on
// resize, window-colour background), "AfxControlBar" (button-face background)
// and "AfxMDIFrame".
const CWndClassInfo* AfxFindWndClass(LPCTSTR lpszClassName);

constexpr const char* AFX_WND = "AfxWnd";
constexpr const char* AFX_WNDFRAMEORVIEW = "AfxFrameOrView";
constexpr const char* AFX_WNDCONTROLBAR = "AfxControlBar";
constexpr const char* AFX_WNDMDIFRAME = "AfxMDIFrame";
