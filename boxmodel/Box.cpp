// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/Box.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <type_traits>

#include "boxmodel/BoxTree.h"
#include "boxmodel/ByteSource.h"

// Joins nodes into child chains and walks them to answer an index or a path. Sizes beyond signed
// 48 bits and path texts go to the tree found by CBoxTree::Of, and the kHasWideSize bit tells
// readers which store holds the size. LinkChild sets parent, chain and count together; CountChild
// leaves out the chain, and AppendSibling changes the chain alone, so count and chain length can
// differ.
static_assert(sizeof(void*) != 8 || sizeof(CBox) == 56, "a node is 56 bytes");
static_assert(kIsArenaNode<CBox>, "a node needs no destructor");

int32_t CBox::Parse(CByteSource* pSource, CSampleInfo* /*pInfo*/)
{
    int64_t nPos = GetOffset64() + 8;
    pSource->SeekTo((int32_t)(nPos > INT32_MAX ? INT32_MAX : nPos));
    return 0;
}

void CBox::SetSizeAside(uint64_t nBits, bool bNegative)
{
    // The sign comes separately because -1 and 2^64 - 1 have the same bits, yet only -1 fits in
    // 48.
    bool bFits = bNegative ? (int64_t)nBits >= kMin48 : nBits <= (uint64_t)kMax48;
    if (bFits) {
        CBoxTree::Of(this)->ForgetWideSizeOf(this);
        m_nAside &= ~kHasWideSize;
        PackSize((int64_t)nBits);
        return;
    }
    CBoxTree::Of(this)->SetWideSizeOf(this, nBits);
    m_nAside |= kHasWideSize;
    // The packed half says which way the size is wide.
    PackSize(bNegative ? kMin48 : kMax48);
}

int64_t CBox::GetWideSize64() const
{
    // The packed half holds kMin48 or kMax48 here, and its sign tells how to read the wide bits: a
    // declared 2^63 gives INT64_MAX, not a negative size.
    int64_t nPacked = Unpack48(m_nSizeLow, m_nSizeHigh);
    uint64_t nWide = CBoxTree::Of(this)->WideSizeOf(this);
    if (nPacked < 0) return (int64_t)nWide;
    return nWide > (uint64_t)INT64_MAX ? INT64_MAX : (int64_t)nWide;
}

uint64_t CBox::GetDeclaredSize() const
{
    if (m_nAside & kHasWideSize) return CBoxTree::Of(this)->WideSizeOf(this);
    return (uint64_t)Unpack48(m_nSizeLow, m_nSizeHigh);
}

void CBox::SetType(const char* pszType)
{
    std::memcpy(m_szType, pszType, 4);
    m_szType[4] = 0;
}

int32_t CBox::GetIndex() const
{
    if (!m_pParent) return 0;
    int32_t n = 0;
    for (const CBox* c = m_pParent->m_pFirstChild; c && c != this; c = c->m_pNextSibling) ++n;
    return n;
}

const std::string& CBox::GetPath() const
{
    return CBoxTree::Of(this)->PathOf(this);
}

void CBox::SetPath(const std::string& strPath)
{
    CBoxTree::Of(this)->SetPathOf(this, strPath);
}

void CBox::LinkChild(CBox* pChild, CBox* pLast)
{
    pChild->m_pParent = this;
    if (pLast)
        pLast->m_pNextSibling = pChild;
    else
        m_pFirstChild = pChild;
    ++m_nChildCount;
}

void CBox::CountChild(CBox* pChild)
{
    pChild->m_pParent = this;
    ++m_nChildCount;
}

void CBox::AddChild(CBox* pChild)
{
    if (!pChild) return;
    CBoxTree* pTree = CBoxTree::Of(this);
    // The name is fixed now, from this node's place; the text is formed on use.
    pTree->ForgetPathOf(pChild);
    // Starting at the child added last saves walking the whole chain. The walk below is still
    // needed, since LinkChild and AppendSibling extend a chain without updating this hint.
    CBox* pLast = pTree->m_pLastParent == this && pTree->m_pLastChild && pTree->m_pLastChild->m_pParent == this
                      ? pTree->m_pLastChild
                      : m_pFirstChild;
    if (pLast)
        while (pLast->m_pNextSibling) pLast = pLast->m_pNextSibling;
    LinkChild(pChild, pLast);
    pTree->m_pLastParent = this;
    pTree->m_pLastChild = pChild;
}

void CBox::AppendSibling(CBox* pNode)
{
    if (!pNode) return;
    CBox* p = this;
    while (p->m_pNextSibling) p = p->m_pNextSibling;
    p->m_pNextSibling = pNode;
}

namespace {
// Reads a decimal integer the way the C library's atoi does, without its
// undefined behaviour on overflow (saturates instead).
int ReadIndex(const char* p)
{
    while (std::isspace((unsigned char)*p)) ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') bNegative = (*p++ == '-');
    long long n = 0;
    while (*p >= '0' && *p <= '9') {
        // Once n exceeds 2147483648 further digits are skipped, so it stays far from the limit of
        // long long until the clamps below.
        if (n <= (long long)INT_MAX + 1) n = n * 10 + (*p - '0');
        ++p;
    }
    if (bNegative) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return (int)n;
}
}  // namespace

CBox* CBox::FindByPath(const char* pszPath) const
{
    if (!pszPath || !*pszPath) return nullptr;
    const CBox* pNode = this;
    const char* p = pszPath;
    for (;;) {
        // The first character stands for the separator and is not examined.
        const char* pNext = std::strchr(p + 1, '/');
        // For "/0/2" the first pass reads 0, stopping at the slash, and the second reads 2 below
        // that child.
        int nIndex = ReadIndex(p + 1);
        if (nIndex >= pNode->m_nChildCount) return nullptr;
        const CBox* c = pNode->m_pFirstChild;
        for (int i = 0; i < nIndex && c; ++i) c = c->m_pNextSibling;
        // Children counted by CountChild pass the count test but are not in the chain, which then
        // ends early.
        if (!c) return nullptr;
        if (!pNext) return const_cast<CBox*>(c);
        pNode = c;
        p = pNext;
    }
}
