// SPDX-License-Identifier: Apache-2.0
#include "framework/TreeCtrl.h"

#include <QScrollBar>
#include <climits>
#include <cstring>

#include "framework/Accessible.h"
#include "framework/TreeCtrlWidget.h"

// Maps the classic handle-based item API onto the CTreeNode tree held in m_items and keeps a Qt
// widget in step with it. A handle is simply the node's address, so it is good only while that
// node exists. Calls that change rows alter the store first, then ItemsChanged has the widget set
// its scroll range again and repaint. The caret is a plain node pointer shared with the widget, so
// deletions drop it before the nodes go. Program calls and user actions meet in SelectNode and
// ExpandNode, which also send the parent its notifications.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::CTreeCtrl() = default;

CTreeCtrl::~CTreeCtrl()
{
    // Qt owns the widget, so it is not deleted here; it only has to stop referring to this
    // control.
    if (m_pWidget) m_pWidget->Detach();
    m_pWidget = nullptr;
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CTreeCtrl::CreateControlWidget(QWidget* pParentWidget)
{
    // The widget's destructor clears this pointer again if Qt deletes the widget first.
    m_pWidget = new CTreeCtrlWidget(this, pParentWidget);
    return m_pWidget;
}

void CTreeCtrl::OnDestroy()
{
    // Items live as long as the window, as the control's do.
    if (m_pWidget) m_pWidget->EndEdit(false);
    // The edit is cancelled above while its node still exists, because EndEdit puts the node's
    // handle and lParam into its notification. The caret is cleared before the store frees what it
    // points to.
    m_pCaret = nullptr;
    m_items.DeleteAll();
    if (m_pWidget) m_pWidget->Detach();
    m_pWidget = nullptr;
    CWnd::OnDestroy();
}

CTreeNode* CTreeCtrl::NodeOf(HTREEITEM hItem) const
{
    // The TVI_ constants are markers, not addresses, and must never be cast and followed. Callers
    // get null for them, as for a null handle, and decide whether that means the root or no item.
    if (!hItem || hItem == TVI_ROOT || hItem == TVI_FIRST || hItem == TVI_LAST || hItem == TVI_SORT) return nullptr;
    return reinterpret_cast<CTreeNode*>(hItem);
}

void CTreeCtrl::ItemsChanged()
{
    if (m_pWidget) m_pWidget->RowsChanged();
}

// Without a window the answer is 0, which the widget reads as no objection: a label edit may start
// and a double click opens or closes its item.
LRESULT CTreeCtrl::Notify(UINT nCode, NMHDR* pHdr) { return m_hWnd ? SendNotifyToParent(nCode, pHdr) : 0; }

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    CTreeNode* pParent = NodeOf(hParent);
    if (!pParent) pParent = m_items.Root();
    if (pParent->pKids && pParent->pKids->pSource) return nullptr;   // its children are the source's
    // Stays -1 for TVI_LAST, and equally for an hInsertAfter that is not a child of this parent.
    int nPos = -1;
    if (hInsertAfter == TVI_FIRST) {
        nPos = 0;
    } else if (hInsertAfter == TVI_SORT) {
        CString str(lpszItem);
        int n = m_items.ChildCount(pParent);
        // The new item goes before the first sibling whose text is greater, so equal texts keep
        // their order of insertion: "c" put among "a", "c", "e" gets position 2. This gives a
        // sorted level only if the siblings were sorted already.
        nPos = n;
        for (int i = 0; i < n; ++i)
            if (str < m_items.ChildIfMade(pParent, i)->strText) {
                nPos = i;
                break;
            }
    } else if (CTreeNode* pAfter = NodeOf(hInsertAfter); pAfter && pAfter->pParent == pParent) {
        nPos = pAfter->nIndex + 1;
    }
    CTreeNode* pNode = new CTreeNode;
    if ((nMask & TVIF_TEXT) && lpszItem) pNode->strText = lpszItem;
    if (nMask & TVIF_IMAGE) pNode->nImage = nImage;
    if (nMask & TVIF_SELECTEDIMAGE) pNode->nSelectedImage = nSelectedImage;
    if (nMask & TVIF_PARAM) pNode->lParam = lParam;
    // These two states are never stored. GetItemState works them out from bExpanded and the caret,
    // so a stored copy could contradict them.
    if (nMask & TVIF_STATE) pNode->nState = nState & nStateMask & ~(TVIS_EXPANDED | TVIS_SELECTED);
    // The store takes over the node only when the insertion succeeds; otherwise it is still ours
    // to delete.
    if (!m_items.Insert(pParent, nPos, pNode)) {
        delete pNode;
        return nullptr;
    }
    ItemsChanged();
    return HandleOf(pNode);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertLazyItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, LPARAM lParam,
                                    HTREEITEM hParent, HTREEITEM hInsertAfter, CTreeItemSource* pSource, void* pNode)
{
    HTREEITEM hItem = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, lpszItem, nImage,
                                 nSelectedImage, 0, 0, lParam, hParent, hInsertAfter);
    if (hItem && pSource) {
        // The source is attached after the plain insertion, so the rows are refreshed a second
        // time, now that the item can have children.
        m_items.SetSource(NodeOf(hItem), pSource, pNode);
        ItemsChanged();
    }
    return hItem;
}

// Must run before pGoing is freed. A label edit is cancelled whichever item it belongs to, and a
// caret inside the doomed branch becomes null without a TVN_SELCHANGED.
void CTreeCtrl::ForgetIfWithin(CTreeNode* pGoing)
{
    if (m_pWidget) m_pWidget->EndEdit(false);
    if (m_pCaret && CTreeItemStore::IsWithin(m_pCaret, pGoing)) m_pCaret = nullptr;
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    CTreeNode* pNode = NodeOf(hItem);
    // NodeOf gives null for a null handle as well as for TVI_ROOT, so either one empties the tree.
    if (!pNode) return DeleteAllItems();
    if (pNode->bLazy) return FALSE;
    ForgetIfWithin(pNode);
    BOOL bResult = m_items.Delete(pNode) ? TRUE : FALSE;
    ItemsChanged();
    return bResult;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    if (m_pWidget) m_pWidget->EndEdit(false);
    m_pCaret = nullptr;
    m_items.DeleteAll();
    ItemsChanged();
    return TRUE;
}

// Opens, closes or toggles one item. The notification is sent after the change, so the parent
// can't refuse it, and only when bNotify is set. Closing an item above the caret sends
// TVN_SELCHANGED whatever bNotify says.
BOOL CTreeCtrl::ExpandNode(CTreeNode* pNode, UINT nCode, BOOL bNotify)
{
    if (!pNode) return FALSE;
    bool bWant = nCode == TVE_EXPAND ? true : nCode == TVE_COLLAPSE ? false : !pNode->bExpanded;
    // Nothing to do: the result is TRUE for an item already open and FALSE for one already closed,
    // with no notification.
    if (pNode->bExpanded == bWant) return bWant ? TRUE : FALSE;
    if (!m_items.Expand(pNode, bWant)) return FALSE;
    // A caret inside a closed item moves up to it.
    if (!bWant && m_pCaret && m_pCaret != pNode && CTreeItemStore::IsWithin(m_pCaret, pNode))
        SelectNode(pNode, TVC_UNKNOWN);
    ItemsChanged();
    if (bNotify) {
        NMTREEVIEWA nm{};
        nm.action = bWant ? TVE_EXPAND : TVE_COLLAPSE;
        nm.itemNew.hItem = HandleOf(pNode);
        nm.itemNew.state = bWant ? TVIS_EXPANDED : 0;
        nm.itemNew.lParam = pNode->lParam;
        Notify(TVN_ITEMEXPANDEDA, &nm.hdr);
    }
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) { return ExpandNode(NodeOf(hItem), nCode, FALSE); }

// A null node clears the caret. Choosing the present caret again succeeds silently, so the parent
// hears only of real changes.
BOOL CTreeCtrl::SelectNode(CTreeNode* pNode, UINT nAction)
{
    if (pNode == m_pCaret) return TRUE;
    CTreeNode* pOld = m_pCaret;
    // Set before the parent is notified, so that a handler asking for the selected item gets the
    // new one.
    m_pCaret = pNode;
    if (m_pWidget) {
        m_pWidget->viewport()->update();
        AfxAnnounceTreeCaret(m_pWidget);
    }
    NMTREEVIEWA nm{};
    nm.action = nAction;
    nm.itemOld.hItem = HandleOf(pOld);
    nm.itemOld.lParam = pOld ? pOld->lParam : 0;
    nm.itemNew.hItem = HandleOf(pNode);
    nm.itemNew.lParam = pNode ? pNode->lParam : 0;
    Notify(TVN_SELCHANGEDA, &nm.hdr);
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    CTreeNode* pNode = NodeOf(hItem);
    // The new caret is made visible: its ancestors open.
    std::vector<CTreeNode*> chain;
    // The chain is gathered from the parent upwards and then walked backwards, so the outermost
    // ancestor opens first: for C in B in A it holds B, A and opens A, then B. The store is called
    // directly, so no TVN_ITEMEXPANDED is sent.
    for (CTreeNode* p = pNode ? pNode->pParent : nullptr; p && !m_items.IsRoot(p); p = p->pParent) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m_items.Expand(*it, true);
    if (!chain.empty()) ItemsChanged();
    SelectNode(pNode, TVC_UNKNOWN);
    if (pNode) EnsureVisible(hItem);
    return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    CTreeNode* pNode = NodeOf(hItem);
    if (!pNode) return FALSE;
    // Ancestors open before the row number is asked for, because opening them shifts the rows
    // below.
    for (CTreeNode* p = pNode->pParent; p && !m_items.IsRoot(p); p = p->pParent)
        if (!p->bExpanded) m_items.Expand(p, true);
    ItemsChanged();
    if (m_pWidget) m_pWidget->EnsureRowVisible(m_items.RowOf(pNode));
    return TRUE;
}

HTREEITEM CTreeCtrl::GetChildItemAt(HTREEITEM hParent, int nIndex)
{
    // Only null and TVI_ROOT stand for the top level here; the other TVI_ constants give null.
    CTreeNode* pParent = hParent && hParent != TVI_ROOT ? NodeOf(hParent) : m_items.Root();
    if (!pParent || nIndex < 0 || nIndex >= m_items.ChildCount(pParent)) return nullptr;
    return HandleOf(m_items.Child(pParent, nIndex));
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode)
{
    CTreeNode* pNode = NodeOf(hItem);
    switch (nCode) {
    case TVGN_ROOT: return HandleOf(m_items.Child(m_items.Root(), 0));
    case TVGN_CARET: return HandleOf(m_pCaret);
    case TVGN_CHILD: return HandleOf(m_items.Child(pNode ? pNode : m_items.Root(), 0));
    case TVGN_NEXT: return pNode ? HandleOf(m_items.Child(pNode->pParent, pNode->nIndex + 1)) : nullptr;
    case TVGN_PREVIOUS:
        return pNode && pNode->nIndex > 0 ? HandleOf(m_items.Child(pNode->pParent, pNode->nIndex - 1)) : nullptr;
    // The root node is internal, so a top-level item reports no parent.
    case TVGN_PARENT: return pNode && !m_items.IsRoot(pNode->pParent) ? HandleOf(pNode->pParent) : nullptr;
    case TVGN_FIRSTVISIBLE:
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        // Visible here means shown by open ancestors, not scrolled into view: the next visible
        // item of row 7 is row 8 even if that lies below the window. Only TVGN_FIRSTVISIBLE
        // depends on the scroll position.
        long long nRow = nCode == TVGN_FIRSTVISIBLE ? (m_pWidget ? m_pWidget->TopRow() : 0)
                                                    : (pNode ? m_items.RowOf(pNode) : -1);
        if (nCode != TVGN_FIRSTVISIBLE) {
            if (nRow < 0) return nullptr;
            nRow += nCode == TVGN_NEXTVISIBLE ? 1 : -1;
        }
        CTreeRow row;
        return m_items.RowAt(nRow, &row) ? HandleOf(m_items.RowNode(row)) : nullptr;
    }
    default: return nullptr;
    }
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CTreeNode* pNode = NodeOf(hItem);
    return pNode ? pNode->strText : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    CTreeNode* pNode = NodeOf(hItem);
    if (!pNode) return FALSE;
    pNode->strText = lpszItem ? lpszItem : "";
    ItemsChanged();
    return TRUE;
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    CTreeNode* pNode = NodeOf(hItem);
    return pNode ? pNode->lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, LPARAM dwData)
{
    CTreeNode* pNode = NodeOf(hItem);
    if (!pNode) return FALSE;
    pNode->lParam = dwData;
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    CTreeNode* pNode = NodeOf(hItem);
    if (!pNode) return FALSE;
    nImage = pNode->nImage;
    nSelectedImage = pNode->nSelectedImage;
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    CTreeNode* pNode = NodeOf(hItem);
    if (!pNode) return 0;
    // The open and selected bits are added to the stored ones: a bold, open caret item gives 0x10
    // + 0x20 + 0x02 = 0x32 before masking.
    UINT nState = pNode->nState | (pNode->bExpanded ? TVIS_EXPANDED : 0) | (pNode == m_pCaret ? TVIS_SELECTED : 0);
    return nState & nStateMask;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    CTreeNode* pNode = NodeOf(hItem);
    return pNode && m_items.ChildCount(pNode) > 0;
}

UINT CTreeCtrl::GetCount() const
{
    unsigned long long n = m_items.CountAll();
    // A count too large for UINT is held at the maximum instead of wrapping round to a small
    // number.
    return n > UINT_MAX ? UINT_MAX : (UINT)n;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags)
{
    if (pFlags) *pFlags = TVHT_NOWHERE;
    if (!m_pWidget) return nullptr;
    // Rows are laid out in the viewport's coordinates, while callers use those of the whole
    // widget. GetItemRect converts the other way.
    QPoint q = m_pWidget->viewport()->mapFrom(m_pWidget, QPoint(pt.x, pt.y));
    long long nRow = m_pWidget->RowAtPoint(q);
    CTreeRow row;
    if (nRow < 0 || !m_items.RowAt(nRow, &row)) return nullptr;
    if (pFlags) *pFlags = m_pWidget->HitPart(row, q.x());
    return HandleOf(m_items.RowNode(row));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, CRect* lpRect, BOOL bTextOnly)
{
    CTreeNode* pNode = NodeOf(hItem);
    long long nRow = pNode ? m_items.RowOf(pNode) : -1;
    if (nRow < 0 || !m_pWidget || !lpRect) return FALSE;
    CTreeRow row;
    if (!m_items.RowAt(nRow, &row)) return FALSE;
    int rh = m_pWidget->RowHeight();
    // Counted from the top row: row 12 with row 10 on top and 18-pixel rows starts at 36. A row
    // scrolled out of view still succeeds, with a rectangle above or below the viewport.
    int y = (int)(nRow - m_pWidget->TopRow()) * rh;
    QPoint ptOrigin = m_pWidget->viewport()->mapTo(m_pWidget, QPoint(0, 0));
    if (bTextOnly) {
        int x = m_pWidget->TextLeft(row);
        *lpRect = CRect(x, y, x + m_pWidget->TextWidth(pNode->strText), y + rh);
    } else {
        *lpRect = CRect(0, y, m_pWidget->viewport()->width(), y + rh);
    }
    lpRect->OffsetRect(ptOrigin.x(), ptOrigin.y());
    return TRUE;
}

LRESULT CTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first, so that a new font is in place before the rows are
    // measured again.
    LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SETFONT) ItemsChanged();   // rows take the new font's height
    return lResult;
}
