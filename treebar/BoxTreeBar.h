// SPDX-License-Identifier: Apache-2.0
// CBoxTreeBar: the docking bar that lists the boxes of the active document as
// a tree. It observes that document: whenever another document is observed
// or the tree is replaced, it clears itself and fills again from the tree,
// the one place it is refilled. The items are made from the box tree only as
// they are shown, so a file of a million boxes fills at once; the bar holds
// every tree it lists until it is cleared, so its items never outlive their
// boxes, in whatever order documents close or rescan.
#pragma once
#include "boxmodel/BoxTreeRef.h"
#include "document/BoxDocObserver.h"
#include "treebar/BoxItemSource.h"
#include "treebar/BoxTreeCtrl.h"
#include "treebar/SizableBar.h"

class CBox;

class CBoxTreeBar : public CSizableBar, public CBoxDocObserver {
    DECLARE_DYNAMIC(CBoxTreeBar)
public:
    // pDetailSink hears of every change of the selected item (may be null).
    explicit CBoxTreeBar(CBoxSelectSink* pSink, CBoxDetailSink* pDetailSink = nullptr);
    ~CBoxTreeBar() override;

    // Lists the boxes below pRoot under an expanded item "root", after what
    // is there already, and holds pRoot's tree until ClearTree; null adds the
    // placeholder item.
    void FillTree(const CBoxRef& pRoot);
    // Deletes every item and lets the trees go; the detail sink hears that no
    // box is selected.
    void ClearTree();
    // Whether the boxes of pRoot are listed now.
    BOOL IsListing(const CBox* pRoot) const;

    // The observed document's tree, or another document's: cleared and filled
    // again (the placeholder without a tree).
    void OnTreeReplaced(const CBoxTreeRef& pTree) override;
    // A box selected elsewhere (found, gone to, clicked in the picture) is
    // selected here too: the items on the way down to it are made and
    // expanded, it is scrolled into view; none (the file itself) selects the
    // item "root". A box this bar does not list changes nothing.
    void OnSelectionChanged(const CBoxRef& box) override;
    // Selects the item of pBox, a box of the tree listed last, as above;
    // FALSE when it is not listed.
    BOOL SelectBox(const CBox* pBox);

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;

    CBoxItemSource m_boxSource;   // before the tree: its items borrow it
    CBoxTreeCtrl m_wndTree;
    HTREEITEM m_hRootItem = nullptr;
    const CBox* m_pRootBox = nullptr;   // the box of m_hRootItem

protected:
    void InsertPlaceholder();

    DECLARE_MESSAGE_MAP()
};
