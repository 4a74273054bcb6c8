// SPDX-License-Identifier: Apache-2.0
// The in-place user interface of an item: its object's menus merged with the
// container's in-place menu (the template's container resource) and that
// resource's accelerators, shown by the frame of the item's view.
#include <vector>

#include "framework/DocTemplate.h"
#include "framework/MDIFrameWnd.h"
#include "framework/Menu.h"
#include "framework/OleClientItem.h"
#include "framework/OleDocument.h"
#include "framework/OleMenu.h"
#include "framework/OleObject.h"
#include "framework/View.h"

CFrameWnd* COleClientItem::GetUIFrame() const
{
    CWnd* pWnd = CWnd::FromHandle(m_hUIFrame);
    return pWnd && pWnd->IsFrameWnd() ? static_cast<CFrameWnd*>(pWnd) : nullptr;
}

void COleClientItem::InstallUI()
{
    RemoveUI();
    CFrameWnd* pFrame = m_pView ? m_pView->GetParentFrame() : nullptr;
    if (!pFrame || !m_pObject) return;
    CDocTemplate* pTemplate = m_pDocument ? m_pDocument->GetDocTemplate() : nullptr;
    UINT nID = pTemplate ? pTemplate->GetContainerInfo() : 0;
    if (!nID) return;   // no in-place resources: the frame keeps its own
    std::vector<AFX_MENU_ITEM> editGroup, objectGroup;
    m_pObject->GetInPlaceMenus(editGroup, objectGroup);
    m_pMenuMerged = AfxOleMergeMenus(nID, editGroup, objectGroup);
    UINT nAccel = AfxFindAccelTable(nID) ? nID : 0;
    m_hUIFrame = pFrame->m_hWnd;
    if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pFrame)) {
        pChild->m_pMenuInPlace = m_pMenuMerged.get();
        pChild->m_nIDAccelInPlace = nAccel;
        if (CMDIFrameWnd* pMain = pChild->GetMDIFrame(); pMain && pMain->m_hWnd) pMain->OnUpdateFrameMenu();
        return;
    }
    m_pMenuBefore = pFrame->GetMenu();
    m_nAccelBefore = pFrame->GetAccelTableID();
    if (m_pMenuMerged) pFrame->SetMenu(m_pMenuMerged.get());
    if (nAccel) pFrame->LoadAccelTable(nAccel);
}

void COleClientItem::RemoveUI()
{
    CFrameWnd* pFrame = GetUIFrame();
    m_hUIFrame = nullptr;
    if (pFrame) {
        if (CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pFrame)) {
            if (pChild->m_pMenuInPlace == m_pMenuMerged.get()) {
                pChild->m_pMenuInPlace = nullptr;
                pChild->m_nIDAccelInPlace = 0;
            }
            if (CMDIFrameWnd* pMain = pChild->GetMDIFrame(); pMain && pMain->m_hWnd) pMain->OnUpdateFrameMenu();
        } else {
            if (pFrame->GetMenu() == m_pMenuMerged.get()) pFrame->SetMenu(m_pMenuBefore);
            pFrame->LoadAccelTable(m_nAccelBefore);
        }
    }
    m_pMenuBefore = nullptr;
    m_nAccelBefore = 0;
    // Only now that no frame shows it.
    m_pMenuMerged.reset();
}
