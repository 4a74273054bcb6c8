// SPDX-License-Identifier: Apache-2.0
// The walk of a box tree: depth first in file order, iterative, since deep or
// wide trees are normal input.
#pragma once
#include <cstdint>
#include <vector>

#include "boxmodel/Box.h"

// Calls enter(pBox, nDepth, nIndex) for pRoot (depth 0, index 0) and every node
// below it before that node's children, and leave(pBox, nDepth) after them.
// nIndex is the node's index among its parent's children.
template <class Enter, class Leave>
void WalkBoxTree(const CBox* pRoot, Enter&& enter, Leave&& leave)
{
    if (!pRoot) return;
    struct Frame {
        const CBox* pBox;
        const CBox* pNextChild;
        int32_t nNextIndex;
    };
    std::vector<Frame> stack;
    enter(pRoot, 0, 0);
    stack.push_back({pRoot, pRoot->GetFirstChild(), 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.pNextChild) {
            const CBox* c = f.pNextChild;
            int32_t nIndex = f.nNextIndex++;
            f.pNextChild = c->GetNextSibling();
            enter(c, (int)stack.size(), nIndex);
            stack.push_back({c, c->GetFirstChild(), 0});   // f is not used after this
        } else {
            leave(f.pBox, (int)stack.size() - 1);
            stack.pop_back();
        }
    }
}

// Calls visit(pBox, nDepth) for pRoot and every node below it, in the walk's order.
template <class Visit>
void ForEachBox(const CBox* pRoot, Visit&& visit)
{
    WalkBoxTree(pRoot, [&visit](const CBox* p, int nDepth, int32_t) { visit(p, nDepth); },
                [](const CBox*, int) {});
}

// The number of nodes below pRoot, at every depth.
inline int64_t CountDescendants(const CBox* pRoot)
{
    int64_t n = -1;
    ForEachBox(pRoot, [&n](const CBox*, int) { ++n; });
    return n < 0 ? 0 : n;
}
