// SPDX-License-Identifier: Apache-2.0
// CCmdUI: one user-interface item (menu item, tool-bar button, status pane)
// asking the command route whether it is enabled, checked and what it says.
#pragma once

#include "framework/String.h"
#include "framework/WinTypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;          // the item's index in its menu or bar
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;   // set for menu items
    CWnd* m_pOther = nullptr;   // set for bar items: the bar window

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);   // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetText(const char* pszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Sends the update through pTarget's route. When no update handler took it
    // and bDisableIfNoHndler is set, the item is enabled exactly when some
    // target has a command handler for m_nID.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// A CCmdUI whose effects are kept as values (tests, bars that draw their own
// buttons read them afterwards).
class CCmdUIState : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const char* pszText) override;

    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bTextSet = FALSE;
    CString m_strText;
};
