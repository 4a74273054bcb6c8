// SPDX-License-Identifier: Apache-2.0
// The item of a box in a tree control that lists a box tree lazily
// (CBoxItemSource): found by the box's place, without making the items of its
// siblings.
#pragma once
#include "framework/TreeCtrl.h"

class CBox;

// The item of pBox, a box below pRoot, whose item is hRootItem (pRoot itself:
// hRootItem). With bExpand its ancestors' items are expanded on the way. Null
// when pBox does not lie below pRoot or is not listed (past its parent's
// stored child count).
HTREEITEM FindBoxItem(CTreeCtrl& tree, HTREEITEM hRootItem, const CBox* pRoot, const CBox* pBox, BOOL bExpand);
