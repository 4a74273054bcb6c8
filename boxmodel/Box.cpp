// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/Box.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "boxmodel/BoxArena.h"
#include "boxmodel/BoxPath.h"
#include "boxmodel/ByteSource.h"

static_assert(sizeof(void*) != 8 || sizeof(CBox) == 56, "a node is 56 bytes");

namespace {

constexpr int64_t kMax48 = ((int64_t)1 << 47) - 1;
constexpr int64_t kMin48 = -((int64_t)1 << 47);

// What few nodes keep aside. The tables live as long as the program: a node
// may go during static destruction.
std::unordered_map<const CBox*, std::string>& Paths()
{
    static auto* p = new std::unordered_map<const CBox*, std::string>;
    return *p;
}
std::unordered_map<const CBox*, int64_t>& WideSizes()
{
    static auto* p = new std::unordered_map<const CBox*, int64_t>;
    return *p;
}

// The node that was given a child last and that child: adding children to
// one node one after another takes constant time. Cleared when either goes.
struct {
    const CBox* pParent = nullptr;
    CBox* pLast = nullptr;
} s_lastAdded;

void Forget(const CBox* p)
{
    if (s_lastAdded.pParent == p || s_lastAdded.pLast == p) s_lastAdded = {};
}

}  // namespace

CBox::CBox() = default;

void* CBox::operator new(size_t nSize)
{
    return ::operator new(nSize);
}

void* CBox::operator new(size_t nSize, CBoxArena* pArena)
{
    return pArena ? pArena->Allocate(nSize) : ::operator new(nSize);
}

void CBox::operator delete(void* p)
{
    ::operator delete(p);
}

void CBox::operator delete(void* p, CBoxArena* pArena)
{
    // A constructor that throws: an arena keeps its memory until it goes.
    if (!pArena) ::operator delete(p);
}

int32_t CBox::Parse(CByteSource* pSource, CSampleInfo* /*pInfo*/)
{
    int64_t nPos = GetOffset64() + 8;
    pSource->SeekTo((int32_t)(nPos > INT32_MAX ? INT32_MAX : nPos));
    return 0;
}

CBox::~CBox()
{
    ReleaseLinks();
    ForgetAside();
    Forget(this);
}

void CBox::ReleaseLinks()
{
    // Iterative, so a deep or long tree cannot exhaust the stack: every node
    // taken off the work list has its links cut before it goes.
    std::vector<CBox*> work;
    if (m_pNextSibling) work.push_back(m_pNextSibling);
    if (m_pFirstChild) work.push_back(m_pFirstChild);
    m_pNextSibling = m_pFirstChild = nullptr;
    while (!work.empty()) {
        CBox* p = work.back();
        work.pop_back();
        if (p->m_pNextSibling) work.push_back(p->m_pNextSibling);
        if (p->m_pFirstChild) work.push_back(p->m_pFirstChild);
        p->m_pNextSibling = p->m_pFirstChild = nullptr;
        if (p->m_nAside & kInArena) {
            // Its memory goes with the arena; what it keeps aside goes now.
            p->ForgetAside();
            Forget(p);
        } else {
            delete p;
        }
    }
}

void CBox::ForgetAside()
{
    if (m_nAside & kHasPath) Paths().erase(this);
    if (m_nAside & kHasWideSize) WideSizes().erase(this);
    m_nAside &= kInArena | kAllTypeBytes;
}

void CBox::SetSize64(int64_t nSize)
{
    if (m_nAside & kHasWideSize) {
        WideSizes().erase(this);
        m_nAside &= ~kHasWideSize;
    }
    if (nSize > kMax48 || nSize < kMin48) {
        WideSizes()[this] = nSize;
        m_nAside |= kHasWideSize;
        nSize = nSize > 0 ? kMax48 : kMin48;
    }
    m_nSizeLow = (uint32_t)nSize;
    m_nSizeHigh = (uint16_t)((uint64_t)nSize >> 32);
}

int64_t CBox::GetSize64() const
{
    if (m_nAside & kHasWideSize) return WideSizes().at(this);
    return Unpack48(m_nSizeLow, m_nSizeHigh);
}

void CBox::SetOffset64(int64_t nOffset)
{
    // No file reaches past 47 bits of offset.
    if (nOffset > kMax48) nOffset = kMax48;
    if (nOffset < kMin48) nOffset = kMin48;
    m_nOffsetLow = (uint32_t)nOffset;
    m_nOffsetHigh = (uint16_t)((uint64_t)nOffset >> 32);
}

void CBox::SetType(const char* pszType)
{
    std::memcpy(m_szType, pszType, 4);
    m_szType[4] = 0;
}

int CBox::GetTypeLength() const
{
    return (m_nAside & kAllTypeBytes) ? 4 : (int)std::strlen(m_szType);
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
    if (m_nAside & kHasPath) return Paths().at(this);
    // Walk up to the nearest node whose text exists (or the root), then
    // append the indexes on the way down. Only this node keeps its text.
    std::vector<int32_t> indexes;
    const CBox* p = this;
    while (!(p->m_nAside & kHasPath) && p->m_pParent) {
        indexes.push_back(p->GetIndex());
        p = p->m_pParent;
    }
    std::string str = (p->m_nAside & kHasPath) ? Paths().at(p) : std::string();
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) AppendChildPath(str, *it);
    const_cast<CBox*>(this)->m_nAside |= kHasPath;
    return Paths()[this] = std::move(str);
}

void CBox::SetPath(const std::string& strPath)
{
    Paths()[this] = strPath;
    m_nAside |= kHasPath;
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

void CBox::AddChild(CBox* pChild)
{
    if (!pChild) return;
    // The name is fixed now, from this node's place; the text is formed on use.
    if (pChild->m_nAside & kHasPath) {
        Paths().erase(pChild);
        pChild->m_nAside &= ~kHasPath;
    }
    CBox* pLast = s_lastAdded.pParent == this && s_lastAdded.pLast ? s_lastAdded.pLast : m_pFirstChild;
    if (pLast)
        while (pLast->m_pNextSibling) pLast = pLast->m_pNextSibling;
    LinkChild(pChild, pLast);
    s_lastAdded = {this, pChild};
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
        int nIndex = ReadIndex(p + 1);
        if (nIndex >= pNode->m_nChildCount) return nullptr;
        const CBox* c = pNode->m_pFirstChild;
        for (int i = 0; i < nIndex && c; ++i) c = c->m_pNextSibling;
        if (!c) return nullptr;
        if (!pNext) return const_cast<CBox*>(c);
        pNode = c;
        p = pNext;
    }
}
