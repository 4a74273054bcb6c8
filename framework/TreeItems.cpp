// SPDX-License-Identifier: Apache-2.0
#include "framework/TreeItems.h"

#include <algorithm>

// Keeps a tree of nodes and converts between nodes and rows of the flattened list without storing
// the rows. Each child block holds nSum, the rows shown below its node when that node is expanded,
// and its expanded children in index order. Insert, SetSource, Expand and Delete hand row
// differences to Propagate, and RowAt and RowOf read the sums in either direction. Children are
// either inserted and owned, or come from a borrowed source, in which case Child makes each node
// on first demand and keeps it. The root starts expanded and Expand refuses it, so top-level items
// count as rows.
CTreeItemStore::CTreeItemStore() { m_root.bExpanded = true; }

CTreeItemStore::~CTreeItemStore() { DeleteAll(); }

CTreeKids* CTreeItemStore::KidsOf(CTreeNode* pNode)
{
    if (!pNode->pKids) pNode->pKids = new CTreeKids;
    return pNode->pKids;
}

long long CTreeItemStore::Below(const CTreeNode* pNode) const
{
    // A collapsed node keeps its nSum but counts as 0 here, so expanding it again needs no
    // recount.
    return pNode->bExpanded && pNode->pKids ? pNode->pKids->nSum : 0;
}

void CTreeItemStore::Propagate(CTreeNode* pNode, long long nDelta)
{
    // pNode's own sum changes; its parent's only while pNode shows its rows.
    while (pNode && nDelta) {
        // Updated before the stop test, so a collapsed node's sum stays right too. One child added
        // under an expanded item adds 1 to that item and to its parent; under a collapsed item
        // only the item's own sum changes.
        KidsOf(pNode)->nSum += nDelta;
        if (IsRoot(pNode) || !pNode->bExpanded) break;
        pNode = pNode->pParent;
    }
}

int CTreeItemStore::ChildCount(const CTreeNode* pNode) const
{
    const CTreeKids* pKids = pNode->pKids;
    if (!pKids) return 0;
    return pKids->pSource ? std::max(0, pKids->nLazyCount) : (int)pKids->eager.size();
}

CTreeNode* CTreeItemStore::Insert(CTreeNode* pParent, int nPos, CTreeNode* pNew)
{
    CTreeKids* pKids = KidsOf(pParent);
    // On this refusal pNew is not taken over and still belongs to the caller.
    if (pKids->pSource) return nullptr;   // a lazy item's children are the source's
    auto& v = pKids->eager;
    if (nPos < 0 || nPos > (int)v.size()) nPos = (int)v.size();
    pNew->pParent = pParent;
    pNew->nIndex = nPos;
    v.insert(v.begin() + nPos, pNew);
    // Later siblings all move up by one, so the expanded list stays sorted without being touched.
    for (size_t i = (size_t)nPos + 1; i < v.size(); ++i) v[i]->nIndex = (int)i;
    ++m_nMade;
    // Counts one row only, so pNew must arrive collapsed.
    Propagate(pParent, 1);
    return pNew;
}

void CTreeItemStore::SetSource(CTreeNode* pNode, CTreeItemSource* pSource, void* pSrcNode)
{
    CTreeKids* pKids = KidsOf(pNode);
    // A node with children or a source already, or a null source, is left as it is.
    if (!pKids->eager.empty() || pKids->pSource || !pSource) return;
    pKids->pSource = pSource;
    pKids->pSrcNode = pSrcNode;
    // Asked once and kept: row numbers and index checks rest on this count, so the source must not
    // change it afterwards.
    pKids->nLazyCount = std::max(0, pSource->GetChildCount(pSrcNode));
    Propagate(pNode, pKids->nLazyCount);
}

CTreeNode* CTreeItemStore::ChildIfMade(const CTreeNode* pNode, int nIndex) const
{
    const CTreeKids* pKids = pNode->pKids;
    if (!pKids || nIndex < 0 || nIndex >= ChildCount(pNode)) return nullptr;
    if (!pKids->pSource) return pKids->eager[(size_t)nIndex];
    auto it = pKids->made.find(nIndex);
    return it == pKids->made.end() ? nullptr : it->second;
}

CTreeNode* CTreeItemStore::Child(CTreeNode* pNode, int nIndex)
{
    if (CTreeNode* p = ChildIfMade(pNode, nIndex)) return p;
    CTreeKids* pKids = pNode->pKids;
    if (!pKids || !pKids->pSource || nIndex < 0 || nIndex >= ChildCount(pNode)) return nullptr;
    CTreeItemSource* pSource = pKids->pSource;
    void* pSrc = pSource->GetChild(pKids->pSrcNode, nIndex);
    CTreeNode* pNew = new CTreeNode;
    pNew->pParent = pNode;
    pNew->nIndex = nIndex;
    pNew->bLazy = true;
    pNew->strText = pSource->GetText(pSrc);
    pNew->lParam = pSource->GetData(pSrc);
    pNew->nImage = pSource->GetImage(pSrc);
    pNew->nSelectedImage = pSource->GetSelectedImage(pSrc);
    pKids->made[nIndex] = pNew;
    ++m_nMade;
    // Its own children come from the same source; a made child adds no row.
    CTreeKids* pNewKids = KidsOf(pNew);
    pNewKids->pSource = pSource;
    pNewKids->pSrcNode = pSrc;
    pNewKids->nLazyCount = std::max(0, pSource->GetChildCount(pSrc));
    // Set directly, not through Propagate: the node is collapsed and its own row is already in the
    // parent's count.
    pNewKids->nSum = pNewKids->nLazyCount;
    return pNew;
}

CString CTreeItemStore::RowText(const CTreeRow& row) const
{
    if (const CTreeNode* p = ChildIfMade(row.pParent, row.nIndex)) return p->strText;
    const CTreeKids* pKids = row.pParent->pKids;
    if (!pKids || !pKids->pSource) return CString();
    return pKids->pSource->GetText(pKids->pSource->GetChild(pKids->pSrcNode, row.nIndex));
}

COLORREF CTreeItemStore::RowTextColor(const CTreeRow& row) const
{
    // Asks the source even for a made child, because nodes store no colour.
    const CTreeKids* pKids = row.pParent->pKids;
    if (!pKids || !pKids->pSource) return 0xFFFFFFFF;
    return pKids->pSource->GetTextColor(pKids->pSource->GetChild(pKids->pSrcNode, row.nIndex));
}

bool CTreeItemStore::RowHasChildren(const CTreeRow& row) const
{
    if (const CTreeNode* p = ChildIfMade(row.pParent, row.nIndex)) return ChildCount(p) > 0;
    const CTreeKids* pKids = row.pParent->pKids;
    if (!pKids || !pKids->pSource) return false;
    return pKids->pSource->GetChildCount(pKids->pSource->GetChild(pKids->pSrcNode, row.nIndex)) > 0;
}

bool CTreeItemStore::Expand(CTreeNode* pNode, bool bExpand)
{
    if (!pNode || IsRoot(pNode) || pNode->bExpanded == bExpand) return false;
    if (bExpand && ChildCount(pNode) == 0) return false;
    // The parent's sum changes by the difference in visible rows: expanding an item with 3
    // collapsed children takes Below from 0 to 3 and passes up +3, collapsing it passes up -3.
    // Expanded items further down keep their flag and reappear with it.
    long long nOld = Below(pNode);
    pNode->bExpanded = bExpand;
    auto& v = KidsOf(pNode->pParent)->expanded;
    auto it = std::lower_bound(v.begin(), v.end(), pNode,
                               [](const CTreeNode* a, const CTreeNode* b) { return a->nIndex < b->nIndex; });
    if (bExpand) v.insert(it, pNode);
    else if (it != v.end() && *it == pNode) v.erase(it);
    Propagate(pNode->pParent, Below(pNode) - nOld);
    return true;
}

long long CTreeItemStore::SumBelowBefore(const CTreeNode* pParent, int nIndex) const
{
    long long n = 0;
    if (!pParent->pKids) return 0;
    for (const CTreeNode* e : pParent->pKids->expanded) {
        // The list is in index order, so no later entry can matter.
        if (e->nIndex >= nIndex) break;
        n += Below(e);
    }
    return n;
}

bool CTreeItemStore::RowAt(long long nRow, CTreeRow* pRow) const
{
    if (nRow < 0 || nRow >= RowCount()) return false;
    const CTreeNode* pNode = &m_root;
    int nDepth = 0;
    long long k = nRow;
    for (;;) {
        int nBase = 0;
        const CTreeNode* pInto = nullptr;
        // Skips whole expanded blocks instead of single rows. Example: the root has 5 children and
        // child 1 shows 3 rows. For row 5, the gap of 1 leaves k at 4, child 1's own row leaves 3,
        // its block leaves 0, and nBase is 2, so the row is child 2. For row 3, k is 1 inside the
        // block, which gives child 1 of child 1 at depth 1. A node is entered only when it shows
        // rows, so its pKids is set.
        for (const CTreeNode* e : pNode->pKids->expanded) {
            long long nGap = e->nIndex - nBase;
            if (k < nGap) break;
            k -= nGap;
            if (k == 0) {
                *pRow = {const_cast<CTreeNode*>(pNode), e->nIndex, nDepth};
                return true;
            }
            --k;
            long long b = Below(e);
            if (k < b) {
                pInto = e;
                break;
            }
            k -= b;
            nBase = e->nIndex + 1;
        }
        if (!pInto) {
            long long nIndex = nBase + k;
            if (nIndex >= ChildCount(pNode)) return false;
            *pRow = {const_cast<CTreeNode*>(pNode), (int)nIndex, nDepth};
            return true;
        }
        pNode = pInto;
        ++nDepth;
    }
}

long long CTreeItemStore::RowOf(const CTreeNode* pNode) const
{
    if (!pNode || IsRoot(pNode)) return -1;
    long long nTotal = 0;
    for (const CTreeNode* n = pNode; n->pParent; n = n->pParent) {
        const CTreeNode* pParent = n->pParent;
        // Adds the siblings before n and the rows they show, then climbs. In the tree of RowAt's
        // example, child 1 of child 1 gives 1, plus 1 for the parent's own row, plus 1 for the
        // parent's index: row 3.
        nTotal += n->nIndex + SumBelowBefore(pParent, n->nIndex);
        if (IsRoot(pParent)) return nTotal;
        if (!pParent->bExpanded) return -1;
        ++nTotal;   // the parent's own row
    }
    return -1;
}

bool CTreeItemStore::IsWithin(const CTreeNode* pNode, const CTreeNode* pAncestor)
{
    for (const CTreeNode* p = pNode; p; p = p->pParent)
        if (p == pAncestor) return true;
    return false;
}

void CTreeItemStore::FreeSubtree(CTreeNode* pNode)
{
    // Iteratively: trees may be deep.
    std::vector<CTreeNode*> stack{pNode};
    while (!stack.empty()) {
        CTreeNode* p = stack.back();
        stack.pop_back();
        if (CTreeKids* pKids = p->pKids) {
            // Children go on the stack before the block that lists them is deleted.
            for (CTreeNode* c : pKids->eager) stack.push_back(c);
            for (auto& m : pKids->made) stack.push_back(m.second);
            delete pKids;
        }
        // The root is a member of the store, not a heap object; only its child block is freed.
        if (p != &m_root) {
            delete p;
            --m_nMade;
        }
    }
}

bool CTreeItemStore::Delete(CTreeNode* pNode)
{
    if (!pNode || IsRoot(pNode) || pNode->bLazy) return false;
    CTreeNode* pParent = pNode->pParent;
    // Taken before anything is unlinked: the node's own row and those it shows.
    long long nRows = 1 + Below(pNode);
    if (pNode->bExpanded) {
        auto& v = pParent->pKids->expanded;
        v.erase(std::remove(v.begin(), v.end(), pNode), v.end());
    }
    auto& eager = pParent->pKids->eager;
    eager.erase(eager.begin() + pNode->nIndex);
    for (size_t i = (size_t)pNode->nIndex; i < eager.size(); ++i) eager[i]->nIndex = (int)i;
    Propagate(pParent, -nRows);
    // A parent without children left is no longer expanded.
    if (eager.empty() && pParent->bExpanded && !IsRoot(pParent)) Expand(pParent, false);
    FreeSubtree(pNode);
    return true;
}

void CTreeItemStore::DeleteAll()
{
    FreeSubtree(&m_root);
    // FreeSubtree has deleted the block, so the pointer must go before the store is used again.
    m_root.pKids = nullptr;
    m_nMade = 0;
}

unsigned long long CTreeItemStore::CountAll() const
{
    unsigned long long n = 0;
    struct CLazy {
        CTreeItemSource* pSource;
        void* pNode;
    };
    std::vector<const CTreeNode*> nodes{&m_root};
    std::vector<CLazy> lazy;
    while (!nodes.empty()) {
        const CTreeNode* p = nodes.back();
        nodes.pop_back();
        const CTreeKids* pKids = p->pKids;
        if (!pKids) continue;
        if (pKids->pSource) {
            // Made children are not walked, since the source reports them as well and they would
            // count twice.
            lazy.push_back({pKids->pSource, pKids->pSrcNode});
            continue;
        }
        n += pKids->eager.size();
        for (const CTreeNode* c : pKids->eager) nodes.push_back(c);
    }
    while (!lazy.empty()) {
        CLazy l = lazy.back();
        lazy.pop_back();
        int nCount = l.pSource->GetChildCount(l.pNode);
        n += (unsigned long long)std::max(0, nCount);
        for (int i = 0; i < nCount; ++i) lazy.push_back({l.pSource, l.pSource->GetChild(l.pNode, i)});
    }
    return n;
}
