// SPDX-License-Identifier: Apache-2.0
// CListBar: a sizable bar that is one list of two columns filling it (the
// boxes found, the problems), the list named after the bar for screen
// readers.
#pragma once
#include "treebar/FieldListCtrl.h"
#include "treebar/SizableBar.h"

class CListBar : public CSizableBar {
    DECLARE_DYNAMIC(CListBar)
public:
    CListBar(UINT nListID, const char* pszFirstColumn, const char* pszSecondColumn);
    ~CListBar() override;

    CFieldListCtrl& GetList() { return m_wndList; }

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;

    CFieldListCtrl m_wndList;

private:
    UINT m_nListID;
    const char* m_pszFirstColumn;
    const char* m_pszSecondColumn;

    DECLARE_MESSAGE_MAP()
};
