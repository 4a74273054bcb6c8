// SPDX-License-Identifier: Apache-2.0
// The items of a tree control, apart from any drawing: inserted items, items
// whose children come from a CTreeItemSource on demand, and the list of rows
// that the expanded items show.
//
// A lazy item's children are no objects until something needs one (its
// handle, its expansion, the caret); painting reads their text straight from
// the source. Each item knows how many rows it shows below itself, so row k
// of the list is found by walking down the expanded items only, without any
// per-row storage: a million children cost no memory until they are made.
#pragma once
#include <map>
#include <vector>

#include "framework/String.h"
#include "framework/WinTypes.h"

// The children of a lazy item, told by whoever owns the data (the box tree).
// GetChild is random access: the source may keep a child array per node.
class CTreeItemSource {
public:
    virtual ~CTreeItemSource() = default;
    virtual int GetChildCount(void* pNode) = 0;
    virtual void* GetChild(void* pNode, int nIndex) = 0;
    virtual CString GetText(void* pNode) = 0;
    virtual LPARAM GetData(void* pNode) = 0;
    virtual int GetImage(void* pNode) = 0;
    virtual int GetSelectedImage(void* pNode) { return GetImage(pNode); }
    // The colour its text is painted in when it is neither selected nor hot;
    // 0xFFFFFFFF: the window's text colour.
    virtual COLORREF GetTextColor(void*) { return 0xFFFFFFFF; }
};

struct CTreeKids;

struct CTreeNode {
    CTreeNode* pParent = nullptr;
    int nIndex = 0;            // position among the parent's children
    CString strText;
    LPARAM lParam = 0;
    int nImage = 0;
    int nSelectedImage = 0;
    UINT nState = 0;           // TVIS_ bits other than TVIS_EXPANDED
    bool bExpanded = false;
    bool bLazy = false;        // made from the parent's source
    CTreeKids* pKids = nullptr;   // null: no children
};

struct CTreeKids {
    std::vector<CTreeNode*> eager;        // inserted children, owned
    CTreeItemSource* pSource = nullptr;   // lazy children come from here (borrowed)
    void* pSrcNode = nullptr;
    int nLazyCount = -1;                  // the source's count, once asked
    std::map<int, CTreeNode*> made;       // lazy children made so far, owned
    std::vector<CTreeNode*> expanded;     // expanded children in index order
    long long nSum = 0;                   // rows below the parent when it is expanded
};

// One row of the list: child nIndex of pParent, nDepth levels down.
struct CTreeRow {
    CTreeNode* pParent = nullptr;
    int nIndex = 0;
    int nDepth = 0;
};

class CTreeItemStore {
public:
    CTreeItemStore();
    ~CTreeItemStore();
    CTreeItemStore(const CTreeItemStore&) = delete;
    CTreeItemStore& operator=(const CTreeItemStore&) = delete;

    CTreeNode* Root() { return &m_root; }
    const CTreeNode* Root() const { return &m_root; }
    bool IsRoot(const CTreeNode* p) const { return p == &m_root; }

    // pAfter: a child of pParent, or null for the start; bLast appends.
    CTreeNode* Insert(CTreeNode* pParent, int nPos, CTreeNode* pNew);
    // Gives pNode lazy children from pSource (pNode must have no children).
    void SetSource(CTreeNode* pNode, CTreeItemSource* pSource, void* pSrcNode);
    // Deletes pNode and everything below it (a made lazy item cannot go alone).
    bool Delete(CTreeNode* pNode);
    void DeleteAll();

    int ChildCount(const CTreeNode* pNode) const;
    // The child object, made on demand for lazy children.
    CTreeNode* Child(CTreeNode* pNode, int nIndex);
    // A made child or null, without making it.
    CTreeNode* ChildIfMade(const CTreeNode* pNode, int nIndex) const;
    // Text and children of a row whether or not its item is made.
    CString RowText(const CTreeRow& row) const;
    // A lazy row's colour from its source (CTreeItemSource::GetTextColor); 0xFFFFFFFF otherwise.
    COLORREF RowTextColor(const CTreeRow& row) const;
    bool RowHasChildren(const CTreeRow& row) const;
    CTreeNode* RowNode(const CTreeRow& row) { return Child(row.pParent, row.nIndex); }

    bool Expand(CTreeNode* pNode, bool bExpand);
    // Rows below pNode while it is expanded (0 when collapsed).
    long long Below(const CTreeNode* pNode) const;
    long long RowCount() const { return m_root.pKids ? m_root.pKids->nSum : 0; }
    bool RowAt(long long nRow, CTreeRow* pRow) const;
    // The row of a node, or -1 when a collapsed ancestor hides it.
    long long RowOf(const CTreeNode* pNode) const;

    // Every item, made or not (walks the sources).
    unsigned long long CountAll() const;
    size_t MadeCount() const { return m_nMade; }
    // Whether pNode is pAncestor or lies below it.
    static bool IsWithin(const CTreeNode* pNode, const CTreeNode* pAncestor);

private:
    CTreeKids* KidsOf(CTreeNode* pNode);
    void Propagate(CTreeNode* pNode, long long nDelta);
    void FreeSubtree(CTreeNode* pNode);
    long long SumBelowBefore(const CTreeNode* pParent, int nIndex) const;

    CTreeNode m_root;
    size_t m_nMade = 0;
};
