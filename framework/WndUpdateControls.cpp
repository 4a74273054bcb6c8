// SPDX-License-Identifier: Apache-2.0
// CWnd::UpdateDialogControls: child windows as command items.
#include <QAbstractButton>
#include <QPushButton>

#include "framework/CmdUI.h"
#include "framework/Wnd.h"

namespace {
class CWndCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        if (m_pOther && m_pOther->m_hWnd && (m_pOther->IsWindowEnabled() != 0) != (bOn != 0))
            m_pOther->EnableWindow(bOn);
    }
    void SetCheck(int nCheck) override
    {
        auto* pButton = m_pOther ? qobject_cast<QAbstractButton*>(m_pOther->GetClientWidget()) : nullptr;
        if (pButton && pButton->isCheckable()) pButton->setChecked(nCheck != 0);
    }
    void SetText(const char* pszText) override
    {
        if (m_pOther) m_pOther->SetWindowText(pszText);
    }
};
}  // namespace

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CWndCmdUI state;
    // By handle: an update may destroy a child.
    std::vector<HWND> children;
    for (CWnd* pChild : m_children) children.push_back(pChild->m_hWnd);
    state.m_nIndexMax = (UINT)children.size();
    for (HWND hChild : children) {
        CWnd* pChild = FromHandle(hChild);
        if (!pChild) continue;
        UINT nID = (UINT)pChild->GetDlgCtrlID();
        if (nID == 0 || nID == 0xFFFF) continue;
        state.m_nID = nID;
        state.m_pOther = pChild;
        // This window's own handlers first.
        if (CWnd::OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr)) continue;
        // Only plain push buttons go grey for want of a handler; other
        // controls (a tree, an edit) stay as they are.
        auto* pButton = qobject_cast<QPushButton*>(pChild->GetClientWidget());
        BOOL bDisable = bDisableIfNoHndler && pButton && !pButton->isCheckable();
        if (pTarget) state.DoUpdate(pTarget, bDisable);
    }
}
