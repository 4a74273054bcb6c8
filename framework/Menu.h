// SPDX-License-Identifier: Apache-2.0
// CMenu: a menu bar or pop-up menu built from the registered AFX_MENU tables,
// over QMenu. Items carry their command id in QAction::data().
#pragma once
#include <memory>
#include <vector>

#include "framework/CmdUI.h"
#include "framework/Resources.h"
#include "framework/String.h"
#include "framework/WndTypes.h"

class QAction;
class QMenu;
class QMenuBar;

constexpr UINT MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400, MF_ENABLED = 0x0000,
               MF_UNCHECKED = 0x0000;
constexpr UINT TPM_LEFTALIGN = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_RETURNCMD = 0x0100;

class CWnd;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // A menu bar from table nID; FALSE when there is none.
    BOOL LoadMenu(UINT nID);
    BOOL CreateMenu();        // an empty menu bar
    BOOL CreatePopupMenu();   // an empty pop-up
    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL AppendPopup(LPCTSTR lpszText, std::unique_ptr<CMenu> pPopup);

    UINT GetResourceID() const { return m_nID; }
    int GetMenuItemCount() const { return (int)m_items.size(); }
    // The id of item nPos: 0 for a separator, (UINT)-1 for a pop-up.
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    CString GetMenuString(int nPos) const;
    // By command id, searched through the pop-ups too.
    QAction* FindAction(UINT nID) const;

    // The Qt menu of a pop-up (null for a menu bar).
    QMenu* GetQMenu() const { return m_pQMenu; }
    // The item actions, in order (a pop-up's own action for pop-up items).
    QAction* GetItemAction(int nPos) const;
    // Puts this menu bar's pop-ups into a Qt menu bar, replacing its content.
    void FillMenuBar(QMenuBar* pBar) const;
    // The pop-up that holds nID at any depth, or null.
    CMenu* FindPopupOf(UINT nID);
    // Shows this pop-up with its top-left corner at screen point (x, y) until
    // the user chooses an item or dismisses it. The command chosen is sent to
    // pWnd (WM_COMMAND), or with TPM_RETURNCMD returned instead; 0 for none.
    // Whoever shows it brings its items up to date first.
    UINT TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);

private:
    struct Item {
        QAction* pAction = nullptr;   // owned by m_pQMenu for pop-up menus
        UINT nID = 0;
        std::unique_ptr<CMenu> pSub;
        bool bSeparator = false;
    };
    void AddItems(const std::vector<AFX_MENU_ITEM>& items);
    QAction* NewAction(const char* pszText, UINT nID, UINT nFlags);
    UINT m_nID = 0;
    QMenu* m_pQMenu = nullptr;
    std::vector<Item> m_items;
    std::vector<std::unique_ptr<QAction>> m_barActions;   // a menu bar's own items
};

// The command-update of one menu item.
class CMenuCmdUI : public CCmdUI {
public:
    explicit CMenuCmdUI(QAction* pAction) : m_pAction(pAction) {}
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const char* pszText) override;
    QAction* m_pAction;
};

// Menu item text for Qt: '&' mnemonics kept, the part after '\t' shown as the key.
CString AfxMenuItemText(const QAction* pAction);
