// A pre-order cursor over a box tree with the running path text of the node it
// stands on; iterative, and it keeps no path text per node.
#pragma once
#include <string>
#include <vector>

#include "Box.h"

class CBoxCursor {
public:
    explicit CBoxCursor(const CBox* pRoot) : m_pNext(pRoot) {}
    // The next node depth first in file order, or null after the last.
    const CBox* Next()
    {
        const CBox* p = m_pNext;
        if (!p) return nullptr;
        m_strCurrentPath = m_strNextPath;
        if (p->GetFirstChild()) {
            // Descend: remember where this level's path text ends.
            m_stack.push_back({p, m_strNextPath.size(), 0});
            m_pNext = p->GetFirstChild();
            AppendChildPath(m_strNextPath, 0);
            return p;
        }
        // Climb until a level has a next sibling.
        m_pNext = nullptr;
        const CBox* c = p;
        while (!m_stack.empty()) {
            LEVEL& level = m_stack.back();
            if (c->GetNextSibling()) {
                m_pNext = c->GetNextSibling();
                m_strNextPath.resize(level.nPathLength);
                AppendChildPath(m_strNextPath, ++level.nIndex);
                break;
            }
            c = level.pBox;
            m_stack.pop_back();
        }
        return p;
    }
    const std::string& GetPath() const { return m_strCurrentPath; }

private:
    struct LEVEL {
        const CBox* pBox;
        size_t nPathLength;
        int32_t nIndex;
    };
    const CBox* m_pNext;
    std::string m_strNextPath;
    std::string m_strCurrentPath;
    std::vector<LEVEL> m_stack;
};
