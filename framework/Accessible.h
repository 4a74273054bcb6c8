// SPDX-License-Identifier: Apache-2.0
// What screen readers see of our windows (Qt's accessibility; AT-SPI on
// Linux). Our controls paint themselves, so Qt alone would show them as
// unnamed fillers: the tree control shows its rows in view as tree items,
// the tool bar its buttons (named by their tips), the status bar its panes
// (named by their texts; BarAccessible.h), and any window given a role and
// a name here shows them. Nothing is made until a screen reader asks.
#pragma once
#include "framework/String.h"

class CWnd;
class CTreeCtrlWidget;
class QAccessibleInterface;
class QWidget;

enum class EAccessRole { Pane, Graphic };

// Makes our controls known to Qt's accessibility, once.
void AfxInstallAccessibility();
// The interface for a window of a higher layer (the bars, BarAccessible.h),
// given the window and its outer widget, or null when it is not one of its
// kind. Added once; the first that answers wins.
typedef QAccessibleInterface* (*AFX_ACCESSIBLE_MAKER)(CWnd* pWnd, QWidget* pOuter);
void AfxAddAccessibleMaker(AFX_ACCESSIBLE_MAKER pfnMaker);
// The role of pWnd's client area (our controls have theirs already).
void AfxSetAccessibleRole(CWnd* pWnd, EAccessRole eRole);
// The name and the description of pWnd's client area; a change is announced
// to screen readers.
void AfxSetAccessibleName(CWnd* pWnd, const CString& strName, const CString& strDescription = CString());
// The tree's caret moved: the row that has it takes the focus for screen readers.
void AfxAnnounceTreeCaret(CTreeCtrlWidget* pWidget);
