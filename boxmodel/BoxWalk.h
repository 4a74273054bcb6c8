// Iterative walks of a box tree: deep or wide trees are normal input.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Box.h"

// Calls visit(pBox, nDepth) for pRoot (depth 0) and every node below it, depth
// first in file order.
template <class Visit>
void ForEachBox(const CBox* pRoot, Visit&& visit)
{
    if (!pRoot) return;
    visit(pRoot, 0);
    std::vector<std::pair<const CBox*, int>> stack;
    if (pRoot->GetFirstChild()) stack.push_back({pRoot->GetFirstChild(), 1});
    while (!stack.empty()) {
        auto [p, nDepth] = stack.back();
        stack.back().first = p->GetNextSibling();
        if (!stack.back().first) stack.pop_back();
        visit(p, nDepth);
        if (p->GetFirstChild()) stack.push_back({p->GetFirstChild(), nDepth + 1});
    }
}

// The number of nodes below pRoot, at every depth.
inline int64_t CountDescendants(const CBox* pRoot)
{
    int64_t n = -1;
    ForEachBox(pRoot, [&n](const CBox*, int) { ++n; });
    return n < 0 ? 0 : n;
}
