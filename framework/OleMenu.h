// SPDX-License-Identifier: Apache-2.0
// Menus of the embedding layer: the in-place menu bar (the container's menu
// with the object's pop-ups at its separators) and the verb items of the Edit menu.
#pragma once
#include <memory>
#include <vector>

#include "framework/Resources.h"

class CCmdUI;
class CMenu;
class COleClientItem;

// Menu nIDContainer with editGroup at its first separator and objectGroup at
// its second (after its last pop-up when it has fewer); the separators
// themselves are not shown. Null when there is no such menu.
std::unique_ptr<CMenu> AfxOleMergeMenus(UINT nIDContainer, const std::vector<AFX_MENU_ITEM>& editGroup,
                                        const std::vector<AFX_MENU_ITEM>& objectGroup);

// The verb placeholder item of a menu (pCmdUI->m_pMenu, m_nIndex) shows
// pItem's verb 0, followed by items for its other verbs (ID_OLE_VERB_FIRST + n);
// without an item (or verbs) it reads "对象(&O)" and is greyed.
void AfxOleSetVerbMenu(CCmdUI* pCmdUI, COleClientItem* pItem);
