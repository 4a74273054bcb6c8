// SPDX-License-Identifier: Apache-2.0
// Shared handles on a scanned tree, for those that show it. The document holds
// its tree by a CBoxTreeRef and so does each bar while it lists or shows a part
// of it: the nodes live until the last holder lets go, so no order of closing,
// rescanning and refilling can leave a bar on freed nodes. A CBoxRef is one
// node together with its tree (shared_ptr's aliasing form): holding the node
// holds the whole tree. Both are const: nothing changes a tree once scanned.
#pragma once
#include <memory>

#include "boxmodel/BoxTree.h"

using CBoxTreeRef = std::shared_ptr<const CBoxTree>;
using CBoxRef = std::shared_ptr<const CBox>;

// pBox held by pTree; null when either is null or pBox is a node of another tree.
inline CBoxRef MakeBoxRef(const CBoxTreeRef& pTree, const CBox* pBox)
{
    if (!pTree || !pBox || CBoxTree::Of(pBox) != pTree.get()) return nullptr;
    return CBoxRef(pTree, pBox);
}

// The root of pTree, held by it; null without a tree.
inline CBoxRef MakeRootRef(const CBoxTreeRef& pTree) { return pTree ? CBoxRef(pTree, pTree->GetRoot()) : nullptr; }

// pBox held by the same tree as pInTree, any node of it; null when pBox is of another tree.
inline CBoxRef MakeBoxRef(const CBoxRef& pInTree, const CBox* pBox)
{
    if (!pInTree || !pBox || CBoxTree::Of(pBox) != CBoxTree::Of(pInTree.get())) return nullptr;
    return CBoxRef(pInTree, pBox);
}
