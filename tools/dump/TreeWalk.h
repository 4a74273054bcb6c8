// Depth-first walk of a box tree for the tool's outputs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Box.h"

// Depth-first walk with enter and leave events and a running path text, so no
// node's path text is kept beyond its own visit.
template <class Enter, class Leave>
void WalkBoxTree(const CBox* pRoot, Enter&& enter, Leave&& leave)
{
    if (!pRoot) return;
    struct Frame {
        const CBox* pBox;
        size_t nPathLength;   // length of the path text before this node's segment
        const CBox* pNextChild;
        int32_t nNextIndex;
    };
    std::string strPath;
    std::vector<Frame> stack;
    enter(pRoot, strPath, 0);
    stack.push_back({pRoot, 0, pRoot->GetFirstChild(), 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.pNextChild) {
            const CBox* c = f.pNextChild;
            int32_t nIndex = f.nNextIndex++;
            f.pNextChild = c->GetNextSibling();
            size_t nLength = strPath.size();
            AppendChildPath(strPath, nIndex);
            enter(c, strPath, (int)stack.size());
            stack.push_back({c, nLength, c->GetFirstChild(), 0});
        } else {
            leave(f.pBox, (int)stack.size() - 1);
            strPath.resize(f.nPathLength);
            stack.pop_back();
        }
    }
}
