// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/fields/FieldTable.h"

#include <algorithm>

#include "boxmodel/fields/FieldText.h"

std::vector<uint64_t> ShownEntries(uint64_t nCount, const FIELD_OPTIONS& options)
{
    uint64_t nFirst = (uint64_t)std::max(0, options.nFirstEntries);
    uint64_t nLast = (uint64_t)std::max(0, options.nLastEntries);
    std::vector<uint64_t> arr;
    uint64_t nHead = std::min(nCount, nFirst);
    for (uint64_t i = 0; i < nHead; ++i) arr.push_back(i);
    uint64_t nTail = std::min(nCount - nHead, nLast);
    for (uint64_t i = nCount - nTail; i < nCount; ++i) arr.push_back(i);
    return arr;
}

std::string EntryName(const char* pszEntry, uint64_t nIndex)
{
    return std::string(pszEntry) + "[" + DecimalText(nIndex) + "]";
}

void AddSkippedEntries(CFieldList& out, uint64_t nFirst, uint64_t nEnd, int64_t nOffset, int64_t nSize)
{
    uint64_t n = nEnd - nFirst;
    out.Add("\xe2\x80\xa6", DecimalText(n) + (n == 1 ? " more entry" : " more entries"), nOffset, nSize);
}

void StopAtEntry(CFieldList& out, const CFieldCursor& cur, int64_t nOffset, uint64_t nIndex, uint64_t nCount,
                 uint64_t nEntrySize)
{
    out.Stop(nOffset, FIELD_STOP{cur.IsCutByFile(nEntrySize) ? EFieldStop::EntryPastFile : EFieldStop::EntryPastBox,
                                 std::string(), nIndex + 1, nCount});
}

CEntryWalk::CEntryWalk(CFieldList& out, uint64_t nCount, int64_t nStart)
    : m_out(out), m_nCount(nCount), m_arrShown(ShownEntries(nCount, out.GetOptions())), m_nSkippedAt(nStart)
{
}

bool CEntryWalk::IsShown(uint64_t nIndex, int64_t nAt)
{
    if (m_nNext == m_arrShown.size() || m_arrShown[m_nNext] != nIndex) return false;
    if (nIndex > m_nSkippedFrom) AddSkippedEntries(m_out, m_nSkippedFrom, nIndex, m_nSkippedAt, nAt - m_nSkippedAt);
    return true;
}

void CEntryWalk::Shown(uint64_t nIndex, int64_t nEnd)
{
    ++m_nNext;
    m_nSkippedFrom = nIndex + 1;
    m_nSkippedAt = nEnd;
}

void CEntryWalk::Finish(int64_t nEnd)
{
    if (!m_out.IsStopped() && m_nSkippedFrom < m_nCount)
        AddSkippedEntries(m_out, m_nSkippedFrom, m_nCount, m_nSkippedAt, nEnd - m_nSkippedAt);
}
