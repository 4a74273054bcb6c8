// SPDX-License-Identifier: Apache-2.0
#include "treebar/BoxChildList.h"

CBoxChildList::CBoxChildList(const CBox* pParent) : m_pParent(pParent) {}

int CBoxChildList::GetCount()
{
    if (m_nCount >= 0) return m_nCount;
    m_nCount = 0;
    if (!m_pParent) return 0;
    const int nMax = m_pParent->GetChildCount();
    for (const CBox* p = m_pParent->GetFirstChild(); p && m_nCount < nMax; p = p->GetNextSibling()) {
        if (m_nCount % kMarkStep == 0) m_vecMarks.push_back(p);
        ++m_nCount;
    }
    return m_nCount;
}

const CBox* CBoxChildList::GetAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
    // From the cursor when it is at or before the index within one step, else from the mark.
    if (m_nCursor < 0 || nIndex < m_nCursor || nIndex - m_nCursor > kMarkStep) {
        m_nCursor = nIndex - nIndex % kMarkStep;
        m_pCursor = m_vecMarks[(size_t)(nIndex / kMarkStep)];
    }
    while (m_nCursor < nIndex) {
        m_pCursor = m_pCursor->GetNextSibling();
        ++m_nCursor;
    }
    return m_pCursor;
}
