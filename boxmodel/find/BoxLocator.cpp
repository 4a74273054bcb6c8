// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/find/BoxLocator.h"

#include <algorithm>

#include "boxmodel/Box.h"

namespace {
// The end of a box's own bytes, without overflow.
int64_t EndOf(const CBox* pBox)
{
    int64_t nSize = std::max<int64_t>(0, pBox->GetSize64());
    int64_t nEnd;
    if (__builtin_add_overflow(pBox->GetOffset64(), nSize, &nEnd)) nEnd = INT64_MAX;
    return nEnd;
}
}  // namespace

CBoxLocator::CBoxLocator(const CBox* pRoot) : m_pRoot(pRoot) { Reset(); }

void CBoxLocator::Reset()
{
    m_vecLevels.clear();
    if (m_pRoot) m_vecLevels.push_back({m_pRoot, INT64_MAX, m_pRoot->GetFirstChild(), 0});
    m_nLast = -1;
}

const CBox* CBoxLocator::Locate(int64_t nOffset)
{
    if (!m_pRoot) return nullptr;
    if (nOffset < m_nLast) Reset();
    m_nLast = nOffset;
    // Up to the box that still holds the offset: those below it end before it.
    while (m_vecLevels.size() > 1 && nOffset >= m_vecLevels.back().nEnd) m_vecLevels.pop_back();
    // Down through the children that hold it.
    for (;;) {
        LEVEL& level = m_vecLevels.back();
        const CBox* c = level.pNextChild;
        while (c && level.nNextIndex < level.pBox->GetChildCount() &&
               std::min(EndOf(c), level.nEnd) <= nOffset) {
            c = c->GetNextSibling();
            ++level.nNextIndex;
        }
        level.pNextChild = c;
        if (!c || level.nNextIndex >= level.pBox->GetChildCount() || c->GetOffset64() > nOffset) break;
        int64_t nEnd = std::min(EndOf(c), level.nEnd);
        if (nOffset >= nEnd) break;
        m_vecLevels.push_back({c, nEnd, c->GetFirstChild(), 0});
    }
    return m_vecLevels.back().pBox;
}
