#include "Box.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <vector>

#include "BoxPath.h"
#include "ByteSource.h"

CBox::CBox() = default;

int32_t CBox::Parse(CByteSource* pSource, CSampleInfo* /*pInfo*/)
{
    pSource->SeekTo((int32_t)((int64_t)m_nOffset + 8 > INT32_MAX ? INT32_MAX : m_nOffset + 8));
    return 0;
}

CBox::~CBox()
{
    // Iterative, so a deep or long tree cannot exhaust the stack: every node
    // taken off the work list has its links cut before it is deleted.
    std::vector<CBox*> work;
    if (m_pNextSibling) work.push_back(m_pNextSibling);
    if (m_pFirstChild) work.push_back(m_pFirstChild);
    m_pNextSibling = m_pFirstChild = m_pLastChild = nullptr;
    while (!work.empty()) {
        CBox* p = work.back();
        work.pop_back();
        if (p->m_pNextSibling) work.push_back(p->m_pNextSibling);
        if (p->m_pFirstChild) work.push_back(p->m_pFirstChild);
        p->m_pNextSibling = p->m_pFirstChild = p->m_pLastChild = nullptr;
        delete p;
    }
}

void CBox::SetType(const char* pszType)
{
    std::memcpy(m_pszType, pszType, 4);
    m_pszType[4] = 0;
}

const std::string& CBox::GetPath() const
{
    if (!m_pstrPath) {
        // Walk up to the nearest node whose text exists (or the root), then
        // append the indexes on the way down. Only this node keeps its text.
        std::vector<int32_t> indexes;
        const CBox* p = this;
        while (!p->m_pstrPath && p->m_pParent && p->m_nIndex >= 0) {
            indexes.push_back(p->m_nIndex);
            p = p->m_pParent;
        }
        std::string str = p->m_pstrPath ? *p->m_pstrPath : std::string();
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) AppendChildPath(str, *it);
        m_pstrPath.reset(new std::string(std::move(str)));
    }
    return *m_pstrPath;
}

void CBox::SetPath(const std::string& strPath)
{
    if (m_pstrPath)
        *m_pstrPath = strPath;
    else
        m_pstrPath.reset(new std::string(strPath));
}

void CBox::AddChild(CBox* pChild)
{
    if (!pChild) return;
    // The name is fixed now, from this node's place; the text is formed on use.
    pChild->m_pParent = this;
    pChild->m_nIndex = m_nChildCount;
    pChild->m_pstrPath.reset();
    if (!m_pFirstChild) {
        m_pFirstChild = pChild;
    } else {
        (m_pLastChild ? m_pLastChild : m_pFirstChild)->AppendSibling(pChild);
    }
    m_pLastChild = pChild;
    ++m_nChildCount;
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
