// SPDX-License-Identifier: Apache-2.0
// CBoxTree: one scanned box tree. It owns its root and every node below it
// (all in its arena), the number of boxes the scan placed, the rules it was
// scanned by, and the little that some nodes keep aside: a path text asked for,
// a declared size wider than the node holds, the node given a child last.
// Destroying the tree releases every node at once.
//
// Threads: a tree is built on one thread and may then be read from several.
// On a const tree every const operation of the tree and of its nodes is safe
// from any number of threads at once (GetPath, which keeps the text aside on
// first use, takes the tree's lock). Changing the tree or a node (AddChild,
// SetPath, the setters, a scan) needs the tree to itself.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "boxmodel/Box.h"
#include "boxmodel/BoxArena.h"

// The rules a tree was scanned by: the viewer's own (CBoxParser) or the
// standard's (CStandardScan).
enum class EScanRules : uint8_t { Own, Standard };

class CBoxTree {
public:
    // An empty tree: a plain root (no type, size 0) and nothing below it.
    explicit CBoxTree(EScanRules eRules = EScanRules::Own);
    ~CBoxTree() = default;
    CBoxTree(const CBoxTree&) = delete;
    CBoxTree& operator=(const CBoxTree&) = delete;

    CBox* GetRoot() const { return m_pRoot; }
    // Where the nodes of this tree are made (CBoxArena::Make).
    CBoxArena& GetArena() { return m_arena; }
    EScanRules GetRules() const { return m_eRules; }
    bool FollowsStandardRules() const { return m_eRules == EScanRules::Standard; }
    // The boxes the scan placed below the root, at every depth.
    int64_t GetBoxCount() const { return m_nBoxCount; }
    void SetBoxCount(int64_t nCount) { m_nBoxCount = nCount; }

    // The tree that holds pNode (made by its arena).
    static CBoxTree* Of(const CBox* pNode) { return CBoxArena::Of(pNode)->GetOwner(); }

private:
    friend class CBox;
    friend class CScanWalk;

    // What a node keeps aside, for CBox.
    const std::string& PathOf(const CBox* pNode);
    void SetPathOf(const CBox* pNode, const std::string& strPath);
    void ForgetPathOf(const CBox* pNode);
    uint64_t WideSizeOf(const CBox* pNode) const { return m_mapWideSizes.at(pNode); }
    void SetWideSizeOf(const CBox* pNode, uint64_t nSize) { m_mapWideSizes[pNode] = nSize; }
    void ForgetWideSizeOf(const CBox* pNode) { m_mapWideSizes.erase(pNode); }
    // A node that goes before the tree (a streamed scan forgets its boxes).
    void Forget(const CBox* pNode);

    CBoxArena m_arena{this};
    CBox* m_pRoot;
    int64_t m_nBoxCount = 0;
    EScanRules m_eRules;
    std::mutex m_mutexPaths;
    std::unordered_map<const CBox*, std::string> m_mapPaths;
    std::unordered_map<const CBox*, uint64_t> m_mapWideSizes;
    // The node that was given a child last and that child: adding children to
    // one node one after another takes constant time.
    const CBox* m_pLastParent = nullptr;
    CBox* m_pLastChild = nullptr;
};
