// SPDX-License-Identifier: Apache-2.0
// CBoxTreeBar: the docking bar that lists the boxes of the active document as
// a tree. The main frame fills it from a root box and clears it; the items are
// made from the box tree only as they are shown, so a file of a million boxes
// fills at once. Item data point into the listed box tree: when the last
// document window goes, the main frame goes back to the placeholder before
// the document's tree is destroyed.
#pragma once
#include "treebar/BoxItemSource.h"
#include "treebar/BoxTreeCtrl.h"
#include "treebar/SizableBar.h"

class CBox;

class CBoxTreeBar : public CSizableBar {
    DECLARE_DYNAMIC(CBoxTreeBar)
public:
    // pDetailSink hears of every change of the selected item (may be null).
    explicit CBoxTreeBar(CBoxSelectSink* pSink, CBoxDetailSink* pDetailSink = nullptr);
    ~CBoxTreeBar() override;

    // Lists the boxes below pRoot under an expanded item "root", after what
    // is there already; null adds the placeholder item.
    void FillTree(CBox* pRoot);
    // Deletes every item; the detail sink hears that no box is selected.
    void ClearTree();
    // Whether the boxes of pRoot are listed now.
    BOOL IsListing(const CBox* pRoot) const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;

    CBoxItemSource m_boxSource;   // before the tree: its items borrow it
    CBoxTreeCtrl m_wndTree;
    HTREEITEM m_hRootItem = nullptr;

protected:
    void InsertPlaceholder();

    DECLARE_MESSAGE_MAP()
};
