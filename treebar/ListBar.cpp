// SPDX-License-Identifier: Apache-2.0
#include "treebar/ListBar.h"

#include "framework/Accessible.h"
#include "framework/Font.h"
#include "framework/FrameWnd.h"

// Hosts a single child list inside a sizable bar. OnCreate builds the list once the base window
// exists and gives it a font, titles and an accessible name; OnSize then stretches it over the
// client area. Both accept a list without a window, so a failed creation still leaves a usable,
// empty bar.
IMPLEMENT_DYNAMIC(CListBar, CSizableBar)

BEGIN_MESSAGE_MAP(CListBar, CSizableBar)
END_MESSAGE_MAP()

namespace {
// WS_CHILD, WS_VISIBLE, WS_TABSTOP
constexpr DWORD kListStyle = 0x50010000;
}  // namespace

CListBar::CListBar(UINT nListID, const char* pszFirstColumn, const char* pszSecondColumn)
    : m_nListID(nListID), m_pszFirstColumn(pszFirstColumn), m_pszSecondColumn(pszSecondColumn)
{
}

CListBar::~CListBar()
{
    if (m_wndList.m_hWnd) m_wndList.DestroyWindow();
}

int CListBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizableBar::OnCreate(lpCreateStruct) == -1) return -1;
    // A list that fails leaves the bar empty.
    m_wndList.Create(kListStyle, CRect(0, 0, 100, 100), this, m_nListID);
    if (m_wndList.m_hWnd) {
        m_wndList.SetFont(GetStockFont(DEFAULT_GUI_FONT));
        m_wndList.SetColumnTitles(CString(m_pszFirstColumn), CString(m_pszSecondColumn));
        CString strTitle;
        GetWindowText(strTitle);
        AfxSetAccessibleName(&m_wndList, strTitle);
    }
    return 0;
}

void CListBar::OnSize(UINT nType, int cx, int cy)
{
    CSizableBar::OnSize(nType, cx, cy);
    // A size message may find no list window, because OnCreate has not made it yet or its creation
    // failed.
    if (!m_wndList.m_hWnd) return;
    CRect rc;
    GetClientRect(&rc);
    m_wndList.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void CListBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
