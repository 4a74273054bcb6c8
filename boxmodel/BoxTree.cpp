// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxTree.h"

#include <vector>

#include "boxmodel/BoxPath.h"

CBoxTree::CBoxTree(EScanRules eRules) : m_pRoot(m_arena.Make<CBox>()), m_eRules(eRules) {}

const std::string& CBoxTree::PathOf(const CBox* pNode)
{
    std::lock_guard<std::mutex> lock(m_mutexPaths);
    auto it = m_mapPaths.find(pNode);
    if (it != m_mapPaths.end()) return it->second;
    // Walk up to the nearest node whose text exists (or the root), then
    // append the indexes on the way down. Only this node keeps its text.
    std::vector<int32_t> indexes;
    const CBox* p = pNode;
    const std::string* pBase = nullptr;
    while (p->GetParent()) {
        indexes.push_back(p->GetIndex());
        p = p->GetParent();
        auto itBase = m_mapPaths.find(p);
        if (itBase != m_mapPaths.end()) {
            pBase = &itBase->second;
            break;
        }
    }
    std::string str = pBase ? *pBase : std::string();
    for (auto itIndex = indexes.rbegin(); itIndex != indexes.rend(); ++itIndex) AppendChildPath(str, *itIndex);
    return m_mapPaths[pNode] = std::move(str);
}

void CBoxTree::SetPathOf(const CBox* pNode, const std::string& strPath)
{
    std::lock_guard<std::mutex> lock(m_mutexPaths);
    m_mapPaths[pNode] = strPath;
}

void CBoxTree::ForgetPathOf(const CBox* pNode)
{
    std::lock_guard<std::mutex> lock(m_mutexPaths);
    if (!m_mapPaths.empty()) m_mapPaths.erase(pNode);
}

void CBoxTree::Forget(const CBox* pNode)
{
    // A scan has the tree to itself: no other thread adds a path meanwhile,
    // and a streamed scan asks for none, so the lock is taken only for one.
    if (!m_mapPaths.empty()) ForgetPathOf(pNode);
    if (!m_mapWideSizes.empty()) ForgetWideSizeOf(pNode);
    if (m_pLastParent == pNode || m_pLastChild == pNode) m_pLastParent = m_pLastChild = nullptr;
}
