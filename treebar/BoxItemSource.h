// SPDX-License-Identifier: Apache-2.0
// CBoxItemSource: the box tree as the tree control's lazy items. A box's
// children are its items' children in the order of its child list, at most
// GetChildCount() of them; an item's text is the box's type, its images 1 and
// 1, its data the box. Nothing is copied from the boxes until an item is shown
// or asked for. It holds the trees of the roots it lists: the items' boxes
// live as long as it does, or until Reset.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTreeRef.h"
#include "treebar/BoxChildList.h"
#include "framework/TreeItems.h"

class CBoxItemSource : public CTreeItemSource {
public:
    int GetChildCount(void* pNode) override;
    void* GetChild(void* pNode, int nIndex) override;
    CString GetText(void* pNode) override;
    LPARAM GetData(void* pNode) override;
    int GetImage(void* pNode) override;

    // The roots whose boxes are listed, in the order they were added, each
    // held with its tree.
    void AddRoot(const CBoxRef& pRoot) { m_vecRoots.push_back(pRoot); }
    BOOL HasRoot(const CBox* pRoot) const;
    BOOL HasRoots() const { return !m_vecRoots.empty(); }
    // pBox, a box of a listed tree, held with that tree; null for any other.
    CBoxRef RefOf(const CBox* pBox) const;
    // Forgets every box and lets the trees go: the items must be gone first.
    void Reset();

private:
    // Boxes with more children than this keep an index of them; smaller
    // child lists are walked, so leaves and small boxes cost nothing.
    static constexpr int kIndexedChildren = 64;
    CBoxChildList* IndexOf(const CBox* pBox);

    std::unordered_map<const CBox*, std::unique_ptr<CBoxChildList>> m_mapIndexes;
    std::vector<CBoxRef> m_vecRoots;
};
