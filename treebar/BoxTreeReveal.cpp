// SPDX-License-Identifier: Apache-2.0
#include "treebar/BoxTreeReveal.h"

#include <vector>

#include "boxmodel/Box.h"

// Climbs from pBox to pRoot through the parents, then walks that chain backwards, turning each
// box's index into the child item at that place.
HTREEITEM FindBoxItem(CTreeCtrl& tree, HTREEITEM hRootItem, const CBox* pRoot, const CBox* pBox, BOOL bExpand)
{
    if (!hRootItem || !pRoot || !pBox) return nullptr;
    std::vector<const CBox*> chain;
    const CBox* p = pBox;
    for (; p && p != pRoot; p = p->GetParent()) chain.push_back(p);
    if (p != pRoot) return nullptr;
    HTREEITEM hItem = hRootItem;
    for (auto it = chain.rbegin(); it != chain.rend() && hItem; ++it) {
        int32_t nIndex = (*it)->GetIndex();
        // With a stored count of 3, index 3 has no item; ancestors expanded so far stay expanded.
        if (nIndex >= (*it)->GetParent()->GetChildCount()) return nullptr;
        if (bExpand) tree.Expand(hItem, TVE_EXPAND);
        hItem = tree.GetChildItemAt(hItem, nIndex);
    }
    return hItem;
}
