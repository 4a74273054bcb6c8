// SPDX-License-Identifier: Apache-2.0
#include "framework/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "framework/Wnd.h"

// Builds menus from resource tables and keeps a list of items beside the Qt objects that show
// them. A menu with a QMenu is a popup; one without is a menu bar, whose plain actions wait in
// m_barActions until FillMenuBar puts them on a QMenuBar. LoadMenu fills the tree through
// AddItems, which calls itself for nested popups. CMenuCmdUI writes command state to an action,
// and TrackPopupMenu shows a popup and reports the choice.
CMenu::CMenu() = default;

CMenu::~CMenu()
{
    // Sub-menus first: their QMenus belong to them, not to this menu's QMenu.
    for (Item& item : m_items) item.pSub.reset();
    // Takes the actions parented to the QMenu with it; for a menu bar the pointer is null and this
    // does nothing.
    delete m_pQMenu;
}

BOOL CMenu::CreateMenu()
{
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    // Call this before appending: items added without a QMenu go to m_barActions and are not moved
    // later.
    if (!m_pQMenu) m_pQMenu = new QMenu();
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nID)
{
    const AFX_MENU* pTable = AfxFindMenu(nID);
    // An unknown identifier leaves the menu as it was. A successful load adds to items already
    // present.
    if (!pTable) return FALSE;
    m_nID = nID;
    CreateMenu();
    AddItems(pTable->items);
    return TRUE;
}

void CMenu::AddItems(const std::vector<AFX_MENU_ITEM>& items)
{
    for (const AFX_MENU_ITEM& it : items) {
        if (it.nFlags & MF_POPUP) {
            auto pSub = std::make_unique<CMenu>();
            // Needed before AppendPopup, which refuses a menu without a QMenu.
            pSub->CreatePopupMenu();
            pSub->AddItems(it.items);
            AppendPopup(it.pszText, std::move(pSub));
        } else if ((it.nFlags & MF_SEPARATOR) || !it.pszText) {
            // An entry without text also becomes a separator.
            AppendMenu(MF_SEPARATOR);
        } else {
            AppendMenu(it.nFlags, it.nID, it.pszText);
        }
    }
}

QAction* CMenu::NewAction(const char* pszText, UINT nID, UINT nFlags)
{
    // Has no parent yet, so the caller must give it an owner.
    QAction* pAction = new QAction(QString::fromUtf8(pszText ? pszText : ""));
    // TrackPopupMenu reads the command identifier back from here.
    pAction->setData(nID);
    if (nFlags & (MF_GRAYED | MF_DISABLED)) pAction->setEnabled(false);
    if (nFlags & MF_CHECKED) {
        pAction->setCheckable(true);
        pAction->setChecked(true);
    }
    return pAction;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, LPCTSTR lpszNewItem)
{
    Item item;
    if (nFlags & MF_SEPARATOR) {
        item.bSeparator = true;
        if (m_pQMenu) item.pAction = m_pQMenu->addSeparator();
        else {
            m_barActions.emplace_back(new QAction());
            m_barActions.back()->setSeparator(true);
            item.pAction = m_barActions.back().get();
        }
    } else {
        item.nID = nIDNewItem;
        item.pAction = NewAction(lpszNewItem, nIDNewItem, nFlags);
        if (m_pQMenu) {
            // QMenu::addAction does not take ownership, so the parent is set to have the action
            // deleted with the menu.
            item.pAction->setParent(m_pQMenu);
            m_pQMenu->addAction(item.pAction);
        } else {
            m_barActions.emplace_back(item.pAction);
        }
    }
    m_items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::AppendPopup(LPCTSTR lpszText, std::unique_ptr<CMenu> pPopup)
{
    if (!pPopup || !pPopup->m_pQMenu) return FALSE;
    Item item;
    item.nID = (UINT)-1;
    pPopup->m_pQMenu->setTitle(QString::fromUtf8(lpszText ? lpszText : ""));
    // This action belongs to the sub-menu's QMenu and lives as long as item.pSub.
    item.pAction = pPopup->m_pQMenu->menuAction();
    // addMenu leaves ownership with the CMenu. On a menu bar this step waits for FillMenuBar.
    if (m_pQMenu) m_pQMenu->addMenu(pPopup->m_pQMenu);
    item.pSub = std::move(pPopup);
    m_items.push_back(std::move(item));
    return TRUE;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (nPos < 0 || nPos >= (int)m_items.size()) return (UINT)-1;
    // Separators give 0; popups and positions out of range give (UINT)-1.
    return m_items[(size_t)nPos].bSeparator ? 0 : m_items[(size_t)nPos].nID;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (nPos < 0 || nPos >= (int)m_items.size()) return nullptr;
    return m_items[(size_t)nPos].pSub.get();
}

CString CMenu::GetMenuString(int nPos) const
{
    QAction* p = GetItemAction(nPos);
    return p ? AfxMenuItemText(p) : CString();
}

QAction* CMenu::GetItemAction(int nPos) const
{
    if (nPos < 0 || nPos >= (int)m_items.size()) return nullptr;
    return m_items[(size_t)nPos].pAction;
}

// Searches depth first and returns the first match; a popup's own entry is not compared.
QAction* CMenu::FindAction(UINT nID) const
{
    for (const Item& item : m_items) {
        if (item.pSub) {
            if (QAction* p = item.pSub->FindAction(nID)) return p;
        } else if (!item.bSeparator && item.nID == nID) {
            return item.pAction;
        }
    }
    return nullptr;
}

// Returns the popup that directly holds the command. A command placed straight on a menu bar gives
// null, as there is no QMenu.
CMenu* CMenu::FindPopupOf(UINT nID)
{
    for (Item& item : m_items) {
        if (item.pSub) {
            if (CMenu* p = item.pSub->FindPopupOf(nID)) return p;
        } else if (!item.bSeparator && item.nID == nID && m_pQMenu) {
            return this;
        }
    }
    return nullptr;
}

// The bar borrows these menus and actions, so this CMenu must outlive their use there.
void CMenu::FillMenuBar(QMenuBar* pBar) const
{
    pBar->clear();
    for (const Item& item : m_items) {
        if (item.pSub) pBar->addMenu(item.pSub->m_pQMenu);
        else pBar->addAction(item.pAction);
    }
}

void CMenuCmdUI::Enable(BOOL bOn)
{
    m_pAction->setEnabled(bOn != FALSE);
    CCmdUI::Enable(bOn);
}

void CMenuCmdUI::SetCheck(int nCheck)
{
    // Once checkable, an action stays so: SetCheck(1) then SetCheck(0) leaves it checkable but
    // unticked, while SetCheck(0) on a plain action leaves it plain.
    m_pAction->setCheckable(nCheck != 0 || m_pAction->isCheckable());
    m_pAction->setChecked(nCheck != 0);
}

void CMenuCmdUI::SetText(const char* pszText)
{
    m_pAction->setText(QString::fromUtf8(pszText ? pszText : ""));
}

CString AfxMenuItemText(const QAction* pAction)
{
    return CString(pAction->text().toUtf8().toStdString());
}

UINT CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd)
{
    if (!m_pQMenu) return 0;
    QAction* pChosen = m_pQMenu->exec(QPoint(x, y));
    // exec blocks until the popup closes. Dismissing it yields 0, as does a disabled entry or one
    // that opens a sub-menu.
    UINT nID = pChosen && !pChosen->menu() && pChosen->isEnabled() ? pChosen->data().toUInt() : 0;
    // With TPM_RETURNCMD the caller gets the identifier and no message is sent.
    if (!(nFlags & TPM_RETURNCMD) && nID && pWnd) pWnd->SendMessage(WM_COMMAND, nID, 0);
    return nID;
}
