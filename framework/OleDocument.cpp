// SPDX-License-Identifier: Apache-2.0
#include "framework/OleDocument.h"

#include <algorithm>

#include "framework/CmdUI.h"
#include "framework/FrameWnd.h"
#include "framework/MsgBox.h"
#include "framework/OleClientItem.h"
#include "framework/OleDialogs.h"
#include "framework/OleMenu.h"
#include "framework/OleObject.h"
#include "framework/OleRegistry.h"
#include "framework/View.h"
#include "framework/WinApp.h"

// Keeps a document's items in one vector and routes the container commands to them. AddItem and
// RemoveItem change the vector and the item's m_pDocument together, so the two agree. Lookups walk
// the vector through POSITION values that are really one-based indexes. A command is offered first
// to items active with their menus, then, if it is a verb, to the single item selected in the
// routing view, and last to CDocument.
IMPLEMENT_DYNCREATE(COleDocument, CDocument)

BEGIN_MESSAGE_MAP(COleDocument, CDocument)
END_MESSAGE_MAP()

COleDocument::COleDocument() = default;

COleDocument::~COleDocument()
{
    while (!m_items.empty()) {
        CDocItem* pItem = m_items.back();
        // Taken out before the delete, so that the item no longer points at this document when its
        // destructor runs and the loop moves on to a new last item.
        RemoveItem(pItem);
        delete pItem;
    }
}

void COleDocument::AddItem(CDocItem* pItem)
{
    // Adding an item twice changes nothing, so it is listed once. An item of another document
    // moves over; RemoveItem clears m_pDocument, hence the assignment comes last.
    if (!pItem || pItem->m_pDocument == this) return;
    if (pItem->m_pDocument) pItem->m_pDocument->RemoveItem(pItem);
    m_items.push_back(pItem);
    pItem->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* pItem)
{
    auto it = std::find(m_items.begin(), m_items.end(), pItem);
    if (it == m_items.end()) return;
    m_items.erase(it);
    pItem->m_pDocument = nullptr;
}

POSITION COleDocument::GetStartPosition() const
{
    // A position is the index plus 1, which leaves null free to mean the end.
    return m_items.empty() ? nullptr : reinterpret_cast<POSITION>((uintptr_t)1);
}

CDocItem* COleDocument::GetNextItem(POSITION& rPosition) const
{
    size_t n = (size_t) reinterpret_cast<uintptr_t>(rPosition);
    if (n == 0 || n > m_items.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    // With three items, position 1 returns m_items[0] and becomes 2, and position 3 returns
    // m_items[2] and becomes null. Removing the item just returned shifts the later ones down, so
    // a walk that goes on would skip one.
    rPosition = n < m_items.size() ? reinterpret_cast<POSITION>((uintptr_t)(n + 1)) : nullptr;
    return m_items[n - 1];
}

COleClientItem* COleDocument::GetNextClientItem(POSITION& rPosition) const
{
    while (rPosition) {
        CDocItem* pItem = GetNextItem(rPosition);
        if (COleClientItem* pClient = DYNAMIC_DOWNCAST(COleClientItem, pItem)) return pClient;
    }
    return nullptr;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* pWnd) const
{
    if (!pWnd) return nullptr;
    POSITION pos = GetStartPosition();
    while (COleClientItem* pItem = GetNextClientItem(pos)) {
        CView* pView = pItem->GetActiveView();
        if (pView && (pView == pWnd || pView->GetParentFrame() == pWnd)) return pItem;
    }
    return nullptr;
}

COleClientItem* COleDocument::GetPrimarySelectedItem(CView* pView) const
{
    if (!pView) return nullptr;
    COleClientItem* pSelected = nullptr;
    POSITION pos = GetStartPosition();
    while (COleClientItem* pItem = GetNextClientItem(pos))
        if (pView->IsSelected(pItem)) {
            if (pSelected) return nullptr;   // more than one
            pSelected = pItem;
        }
    return pSelected;
}

CView* COleDocument::GetRoutingView() const
{
    // The IsFrameWnd test must come before the static_cast. If the active view shows another
    // document, the first view of this one is used.
    if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->IsFrameWnd())
        if (CFrameWnd* pFrame = static_cast<CFrameWnd*>(pMain)->GetActiveFrame())
            if (CView* pView = pFrame->GetActiveView(); pView && pView->GetDocument() == this) return pView;
    POSITION pos = GetFirstViewPosition();
    return pos ? GetNextView(pos) : nullptr;
}

void COleDocument::OnUpdatePasteMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(COleClientItem::CanPaste()); }

void COleDocument::OnUpdatePasteLinkMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(COleClientItem::CanPasteLink()); }

void COleDocument::OnUpdateObjectVerbMenu(CCmdUI* pCmdUI)
{
    COleClientItem* pItem = GetPrimarySelectedItem(GetRoutingView());
    COleEmbeddedObject* pObject = pItem ? pItem->GetEmbeddedObject() : nullptr;
    if (pCmdUI->m_nID == ID_OLE_EDIT_CONVERT) {
        pCmdUI->Enable(pObject != nullptr);
        return;
    }
    // Only the placeholder in a real menu is expanded into the verb list; without a menu the same
    // id is treated as plain verb 0 below.
    if (pCmdUI->m_nID == ID_OLE_VERB_FIRST && pCmdUI->m_pMenu) {
        AfxOleSetVerbMenu(pCmdUI, pItem);
        return;
    }
    // The id's offset is the verb's index: ID_OLE_VERB_FIRST + 2 gives 2, enabled when the object
    // has at least three verbs.
    size_t nVerb = pCmdUI->m_nID - ID_OLE_VERB_FIRST;
    pCmdUI->Enable(pObject && nVerb < pObject->GetVerbs().size());
}

void COleDocument::OnEditConvert()
{
    CView* pView = GetRoutingView();
    COleClientItem* pItem = GetPrimarySelectedItem(pView);
    if (!pItem || !pItem->GetEmbeddedObject()) return;
    COleConvertDialog dlg(pItem);
    if (dlg.DoModal() != IDOK) return;
    if (!pItem->ConvertTo(dlg.GetClassID().GetString())) AfxMessageBox("无法转换该对象。", MB_OK | MB_ICONEXCLAMATION, 0);
}

void COleDocument::OnUpdateEditLinksMenu(CCmdUI* pCmdUI)
{
    BOOL bLinks = FALSE;
    POSITION pos = GetStartPosition();
    while (COleClientItem* pItem = GetNextClientItem(pos))
        if (pItem->GetType() == OT_LINK) bLinks = TRUE;
    pCmdUI->Enable(bLinks);
}

void COleDocument::OnEditLinks()
{
    COleLinksDialog dlg(this, GetRoutingView());
    dlg.DoModal();
}

BOOL COleDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The merged menus of an object active in place are its own.
    POSITION pos = GetStartPosition();
    // Asked before the verbs and the message map, so that an id used by the object's own menus
    // reaches the object first.
    while (COleClientItem* pItem = GetNextClientItem(pos))
        if (pItem->GetItemState() == COleClientItem::activeUIState &&
            pItem->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (nCode == CN_COMMAND && nID >= ID_OLE_VERB_FIRST && nID <= ID_OLE_VERB_LAST) {
        CView* pView = GetRoutingView();
        COleClientItem* pItem = GetPrimarySelectedItem(pView);
        COleEmbeddedObject* pObject = pItem ? pItem->GetEmbeddedObject() : nullptr;
        // A verb number beyond the object's list is not handled here and falls through to
        // CDocument.
        if (pObject && nID - ID_OLE_VERB_FIRST < pObject->GetVerbs().size()) {
            // With pHandlerInfo the caller only asks who would handle the command, so the verb
            // must not run.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            pItem->DoVerb((LONG)(nID - ID_OLE_VERB_FIRST), pView);
            return TRUE;
        }
    }
    return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
