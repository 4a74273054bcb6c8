// SPDX-License-Identifier: Apache-2.0
#include "framework/OleMenu.h"

#include <QAction>
#include <QMenu>

#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/OleClientItem.h"
#include "framework/OleObject.h"
#include "framework/WndTypes.h"

namespace {
// Builds the in-place menu bar from menu tables and refills the verb items of a menu that exists
// already. Table entries are told apart by flags: MF_POPUP recurses into the entry's items, and
// MF_SEPARATOR or a null text gives a separator. The merge walks the container's top level and
// slots the object's groups in, while the verb code works directly on the menu's Qt actions.
std::unique_ptr<CMenu> BuildPopup(const std::vector<AFX_MENU_ITEM>& items)
{
    auto pPopup = std::make_unique<CMenu>();
    pPopup->CreatePopupMenu();
    for (const AFX_MENU_ITEM& it : items) {
        if (it.nFlags & MF_POPUP) pPopup->AppendPopup(it.pszText, BuildPopup(it.items));
        else if ((it.nFlags & MF_SEPARATOR) || !it.pszText) pPopup->AppendMenu(MF_SEPARATOR);
        else pPopup->AppendMenu(it.nFlags, it.nID, it.pszText);
    }
    return pPopup;
}

// Separators of a group are dropped, as the bar shows none; inside its pop-ups BuildPopup keeps
// them.
void AppendGroup(CMenu* pBar, const std::vector<AFX_MENU_ITEM>& group)
{
    for (const AFX_MENU_ITEM& it : group)
        if (it.nFlags & MF_POPUP) pBar->AppendPopup(it.pszText, BuildPopup(it.items));
        else if (it.pszText && !(it.nFlags & MF_SEPARATOR)) pBar->AppendMenu(it.nFlags, it.nID, it.pszText);
}
}  // namespace

std::unique_ptr<CMenu> AfxOleMergeMenus(UINT nIDContainer, const std::vector<AFX_MENU_ITEM>& editGroup,
                                        const std::vector<AFX_MENU_ITEM>& objectGroup)
{
    const AFX_MENU* pTable = AfxFindMenu(nIDContainer);
    if (!pTable) return nullptr;
    auto pBar = std::make_unique<CMenu>();
    pBar->CreateMenu();
    const std::vector<AFX_MENU_ITEM>* groups[] = {&editGroup, &objectGroup};
    size_t nGroup = 0;
    for (const AFX_MENU_ITEM& it : pTable->items) {
        if (it.nFlags & MF_POPUP) {
            pBar->AppendPopup(it.pszText, BuildPopup(it.items));
        } else if ((it.nFlags & MF_SEPARATOR) || !it.pszText) {
            // The first separator takes editGroup, the second objectGroup, and a later one adds
            // nothing.
            if (nGroup < 2) AppendGroup(pBar.get(), *groups[nGroup++]);
        } else {
            pBar->AppendMenu(it.nFlags, it.nID, it.pszText);
        }
    }
    // Groups that met no separator go at the end: after a single one nGroup is 1, and only
    // objectGroup is appended.
    for (; nGroup < 2; ++nGroup) AppendGroup(pBar.get(), *groups[nGroup]);
    return pBar;
}

void AfxOleSetVerbMenu(CCmdUI* pCmdUI, COleClientItem* pItem)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    QMenu* q = pMenu ? pMenu->GetQMenu() : nullptr;
    QAction* pPlace = pMenu ? pMenu->GetItemAction((int)pCmdUI->m_nIndex) : nullptr;
    if (!q || !pPlace) return;
    // The verbs added last time go; the menu is filled afresh each time it opens.
    for (QAction* a : q->actions())
        if (a->property("afxOleVerb").toBool()) {
            // The loop runs over the list that actions() returned by value, so removing from the
            // menu does not disturb it.
            q->removeAction(a);
            delete a;
        }
    std::vector<COleVerb> verbs;
    if (pItem && pItem->GetEmbeddedObject()) verbs = pItem->GetEmbeddedObject()->GetVerbs();
    size_t nMax = ID_OLE_VERB_LAST - ID_OLE_VERB_FIRST + 1;
    // Verbs beyond the id range are cut off, as their ids would run past ID_OLE_VERB_LAST.
    if (verbs.size() > nMax) verbs.resize(nMax);
    if (verbs.empty()) {
        pCmdUI->SetText("对象(&O)");
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetText(verbs[0].m_strName.GetString());
    pCmdUI->Enable(TRUE);
    QList<QAction*> actions = q->actions();
    qsizetype nAt = actions.indexOf(pPlace);
    // Null when the placeholder comes last, and insertAction then appends. Each new item goes
    // before this same action, so verbs 1, 2, 3 keep their order.
    QAction* pBefore = nAt >= 0 && nAt + 1 < actions.size() ? actions[nAt + 1] : nullptr;
    for (size_t i = 1; i < verbs.size(); ++i) {
        QAction* a = new QAction(QString::fromUtf8(verbs[i].m_strName.GetString()), q);
        a->setData((UINT)(ID_OLE_VERB_FIRST + i));
        a->setProperty("afxOleVerb", true);
        q->insertAction(pBefore, a);
    }
}
