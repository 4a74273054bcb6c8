// SPDX-License-Identifier: Apache-2.0
// CTreeCtrl: a tree view control window with the classic item API.
//
// Items are inserted one by one (InsertItem) or given lazy children that a
// CTreeItemSource supplies only when they are shown or asked for
// (InsertLazyItem); lazy items then behave like inserted ones for the item
// API (text, data, images, caret, expansion). The control paints only the
// rows in view, so a level of a million items costs no memory per row.
//
// Notifications go to the parent (and first back to the control itself, for
// ON_NOTIFY_REFLECT): NM_CLICK, NM_DBLCLK (a zero result lets the control
// expand or collapse the item double-clicked), NM_RETURN, TVN_SELCHANGED,
// TVN_ITEMEXPANDED, TVN_BEGINLABELEDIT and TVN_ENDLABELEDIT (label editing
// with TVS_EDITLABELS: F2 or a click on the selected item; a TRUE result of
// the end notification keeps the new text).
#pragma once
#include <memory>

#include "framework/Notify.h"
#include "framework/TreeItems.h"
#include "framework/Wnd.h"

struct HTREEITEM__;
typedef HTREEITEM__* HTREEITEM;

#define TVI_ROOT ((HTREEITEM)(intptr_t)-0x10000)
#define TVI_FIRST ((HTREEITEM)(intptr_t)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(intptr_t)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(intptr_t)-0x0FFFD)

// Styles
constexpr DWORD TVS_HASBUTTONS = 0x0001, TVS_HASLINES = 0x0002, TVS_LINESATROOT = 0x0004,
                TVS_EDITLABELS = 0x0008, TVS_DISABLEDRAGDROP = 0x0010, TVS_SHOWSELALWAYS = 0x0020,
                TVS_TRACKSELECT = 0x0200;
// Item fields
constexpr UINT TVIF_TEXT = 0x0001, TVIF_IMAGE = 0x0002, TVIF_PARAM = 0x0004, TVIF_STATE = 0x0008,
               TVIF_HANDLE = 0x0010, TVIF_SELECTEDIMAGE = 0x0020, TVIF_CHILDREN = 0x0040;
// Item states
constexpr UINT TVIS_FOCUSED = 0x0001, TVIS_SELECTED = 0x0002, TVIS_CUT = 0x0004,
               TVIS_DROPHILITED = 0x0008, TVIS_BOLD = 0x0010, TVIS_EXPANDED = 0x0020;
// Expand codes
constexpr UINT TVE_COLLAPSE = 0x0001, TVE_EXPAND = 0x0002, TVE_TOGGLE = 0x0003;
// GetNextItem codes
constexpr UINT TVGN_ROOT = 0x0000, TVGN_NEXT = 0x0001, TVGN_PREVIOUS = 0x0002, TVGN_PARENT = 0x0003,
               TVGN_CHILD = 0x0004, TVGN_FIRSTVISIBLE = 0x0005, TVGN_NEXTVISIBLE = 0x0006,
               TVGN_PREVIOUSVISIBLE = 0x0007, TVGN_CARET = 0x0009;
// HitTest flags
constexpr UINT TVHT_NOWHERE = 0x0001, TVHT_ONITEMICON = 0x0002, TVHT_ONITEMLABEL = 0x0004,
               TVHT_ONITEMINDENT = 0x0008, TVHT_ONITEMBUTTON = 0x0010, TVHT_ONITEMRIGHT = 0x0020,
               TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL;
// Notifications
constexpr UINT TVN_FIRST = 0u - 400;
constexpr UINT TVN_SELCHANGEDA = TVN_FIRST - 2, TVN_ITEMEXPANDEDA = TVN_FIRST - 6,
               TVN_BEGINLABELEDITA = TVN_FIRST - 10, TVN_ENDLABELEDITA = TVN_FIRST - 11;
constexpr UINT TVN_SELCHANGED = TVN_SELCHANGEDA, TVN_ITEMEXPANDED = TVN_ITEMEXPANDEDA,
               TVN_BEGINLABELEDIT = TVN_BEGINLABELEDITA, TVN_ENDLABELEDIT = TVN_ENDLABELEDITA;
constexpr UINT TVC_UNKNOWN = 0x0000, TVC_BYMOUSE = 0x0001, TVC_BYKEYBOARD = 0x0002;

struct TVITEMA {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    char* pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
typedef TVITEMA TVITEM;

struct NMTREEVIEWA {
    NMHDR hdr;
    UINT action;
    TVITEMA itemOld;
    TVITEMA itemNew;
};
typedef NMTREEVIEWA NMTREEVIEW;

struct NMTVDISPINFOA {
    NMHDR hdr;
    TVITEMA item;
};
typedef NMTVDISPINFOA NMTVDISPINFO;

class CTreeCtrlWidget;

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    ~CTreeCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);

    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    // An item whose children are pSource's children of pNode, made only when
    // needed. pSource is borrowed: it must outlive the item.
    HTREEITEM InsertLazyItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, LPARAM lParam,
                             HTREEITEM hParent, HTREEITEM hInsertAfter, CTreeItemSource* pSource, void* pNode);
    // TVI_ROOT deletes every item. Children made from a source go only with
    // their lazy ancestor.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();

    BOOL Expand(HTREEITEM hItem, UINT nCode);
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode);
    HTREEITEM GetRootItem() { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM hItem) { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM hItem) { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    // Child nIndex of hParent (TVI_ROOT or null: the top level), without
    // making the children before it; null when there is none.
    HTREEITEM GetChildItemAt(HTREEITEM hParent, int nIndex);
    BOOL SelectItem(HTREEITEM hItem);
    BOOL EnsureVisible(HTREEITEM hItem);

    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    LPARAM GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, LPARAM dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    // Every item, lazy ones included (walks the sources).
    UINT GetCount() const;

    // Client coordinates.
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr);
    BOOL GetItemRect(HTREEITEM hItem, CRect* lpRect, BOOL bTextOnly);
    // Rows the expanded items show, and the items that exist as objects.
    long long GetVisibleRowCount() const { return m_items.RowCount(); }
    size_t GetMadeItemCount() const { return m_items.MadeCount(); }
    CTreeItemStore& GetItemStore() { return m_items; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    // Used by the widget: the caret, expansion and notifications by the user.
    BOOL SelectNode(CTreeNode* pNode, UINT nAction);
    BOOL ExpandNode(CTreeNode* pNode, UINT nCode, BOOL bNotify);
    LRESULT Notify(UINT nCode, NMHDR* pHdr = nullptr);
    CTreeNode* GetCaretNode() const { return m_pCaret; }

protected:
    QWidget* CreateControlWidget(QWidget* pParentWidget) override;
    CTreeNode* NodeOf(HTREEITEM hItem) const;
    static HTREEITEM HandleOf(CTreeNode* pNode) { return reinterpret_cast<HTREEITEM>(pNode); }
    void ItemsChanged();
    void ForgetIfWithin(CTreeNode* pGoing);

    CTreeItemStore m_items;
    CTreeNode* m_pCaret = nullptr;
    CTreeCtrlWidget* m_pWidget = nullptr;   // the client widget, owned by Qt
    friend class CTreeCtrlWidget;
};
