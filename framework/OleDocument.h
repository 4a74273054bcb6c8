// SPDX-License-Identifier: Apache-2.0
// COleDocument: a document that contains embedded items. It owns its items
// (they go with it), finds the one active in place in a view and the one
// selected there, and carries the container commands of the Edit menu:
// paste and paste link (enabled only for an object this layer can embed on
// the clipboard), the selected item's verbs in place of the verb item, the
// convert dialog and the links dialog. A subclass maps the commands to these
// handlers; the verbs' commands themselves run here.
#pragma once
#include <vector>

#include "framework/Document.h"

class CDocItem;
class COleClientItem;
class CView;
class CWnd;

class COleDocument : public CDocument {
    DECLARE_DYNCREATE(COleDocument)
public:
    COleDocument();
    // Deletes the items.
    ~COleDocument() override;

    // Compound-file storage is what the items would be kept in; the items
    // are not kept with the file here, so this only records the wish.
    void EnableCompoundFile(BOOL bEnable = TRUE) { m_bCompoundFile = bEnable; }

    // The items, in the order they were added.
    void AddItem(CDocItem* pItem);
    void RemoveItem(CDocItem* pItem);
    POSITION GetStartPosition() const;
    CDocItem* GetNextItem(POSITION& rPosition) const;
    // The next COleClientItem, skipping other items.
    COleClientItem* GetNextClientItem(POSITION& rPosition) const;
    int GetItemCount() const { return (int)m_items.size(); }

    // The item active in place in pWnd (a view, or the frame of one), or null.
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd) const;
    // The one item that pView says is selected (IsSelected), or null.
    COleClientItem* GetPrimarySelectedItem(CView* pView) const;

    // Container commands
    void OnUpdatePasteMenu(CCmdUI* pCmdUI);
    void OnUpdatePasteLinkMenu(CCmdUI* pCmdUI);
    // The verbs of the selected item: the verb placeholder of a menu becomes
    // verb 0 followed by the others ("对象(&O)", greyed, without an item); a
    // single verb command or the convert command is enabled when it applies.
    void OnUpdateObjectVerbMenu(CCmdUI* pCmdUI);
    void OnEditConvert();
    void OnUpdateEditLinksMenu(CCmdUI* pCmdUI);
    void OnEditLinks();

    // Verb commands run here; the commands of an object's merged menus go to
    // the object active in place with them.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The view that commands come from: the active view of the main frame's
    // active frame when it shows this document, else the first view.
    CView* GetRoutingView() const;

protected:
    std::vector<CDocItem*> m_items;
    BOOL m_bCompoundFile = FALSE;

    DECLARE_MESSAGE_MAP()
};
