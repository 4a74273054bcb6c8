// SPDX-License-Identifier: Apache-2.0
// Box trees made by hand: every node is made by the tree it joins.
#pragma once
#include <algorithm>
#include <cstring>
#include <memory>

#include "boxmodel/Box.h"
#include "boxmodel/BoxTree.h"
#include "boxmodel/BoxTreeRef.h"

namespace fixture {

// A new plain node of the tree that holds pInTree (any node of it), typed by
// the first four bytes of pszType (zeros after a shorter text).
inline CBox* NewBox(const CBox* pInTree, const char* pszType = "")
{
    CBox* p = CBoxTree::Of(pInTree)->GetArena().Make<CBox>();
    char sz[5] = {0, 0, 0, 0, 0};
    std::memcpy(sz, pszType, std::min<size_t>(4, std::strlen(pszType)));
    p->SetType(sz);
    return p;
}

// The same, added as pParent's last child.
inline CBox* AddBox(CBox* pParent, const char* pszType = "")
{
    CBox* p = NewBox(pParent, pszType);
    pParent->AddChild(p);
    return p;
}

// A tree held as tests hold a root: get() and -> give the root, ref() the
// root held with the tree (as a bar holds what it lists), reset() lets go of
// the test's own hold.
class CTestTree {
public:
    explicit CTestTree(const char* pszRootType = "") : m_pTree(std::make_shared<CBoxTree>())
    {
        char sz[5] = {0, 0, 0, 0, 0};
        std::memcpy(sz, pszRootType, std::min<size_t>(4, std::strlen(pszRootType)));
        m_pTree->GetRoot()->SetType(sz);
    }
    CBox* get() const { return m_pTree ? m_pTree->GetRoot() : nullptr; }
    CBox* operator->() const { return get(); }
    CBox& operator*() const { return *get(); }
    CBoxRef ref() const { return m_pTree ? CBoxRef(m_pTree, m_pTree->GetRoot()) : nullptr; }
    void reset() { m_pTree.reset(); }

private:
    std::shared_ptr<CBoxTree> m_pTree;
};

}  // namespace fixture
