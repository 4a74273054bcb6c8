// SPDX-License-Identifier: Apache-2.0
// The children of one box as the tree lists them: at most GetChildCount() of
// them, ending early at a missing sibling; by index, for a tree control that
// asks for items only when it shows them. Sequential access costs constant
// time, random access at most a short walk from a mark kept every 256 children.
#pragma once
#include <vector>

#include "boxmodel/Box.h"

class CBoxChildList {
public:
    explicit CBoxChildList(const CBox* pParent);

    const CBox* GetParent() const { return m_pParent; }
    // The number of children listed; the first call walks the chain once.
    int GetCount();
    // Child nIndex, or null outside 0 .. GetCount() - 1.
    const CBox* GetAt(int nIndex);

private:
    static constexpr int kMarkStep = 256;
    const CBox* m_pParent;
    int m_nCount = -1;
    std::vector<const CBox*> m_vecMarks;   // child k * kMarkStep
    int m_nCursor = -1;                    // the child last reached
    const CBox* m_pCursor = nullptr;
};
