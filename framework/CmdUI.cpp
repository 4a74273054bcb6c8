// SPDX-License-Identifier: Apache-2.0
#include "framework/CmdUI.h"

#include "framework/CmdTarget.h"

void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }
void CCmdUI::SetCheck(int) {}
void CCmdUI::SetText(const char*) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Separators and the system's own ids are not commands.
    if (m_nID == 0 || (m_nID & 0xFFFF) == 0xFFFF) return TRUE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // Passing info makes this a pure query: the command itself does not run.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bResult;
}

void CCmdUIState::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    CCmdUI::Enable(bOn);
}
void CCmdUIState::SetCheck(int nCheck) { m_nCheck = nCheck; }
void CCmdUIState::SetText(const char* pszText)
{
    m_bTextSet = TRUE;
    m_strText = pszText;
}
