// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/fields/FieldTable.h"

#include <algorithm>

#include "boxmodel/fields/FieldText.h"

// Decides which entries of a table are shown and reports the rest as gaps. The constructor turns
// the options into at most three half-open runs of indexes, which the iterator and Contains then
// read, so the cost depends on the entries shown and not on the table's size. CEntryWalk uses
// those runs for entries of varying size: call IsShown before an entry, Shown after one that was
// shown, and Finish at the end.
CShownEntries::CShownEntries(uint64_t nCount, const FIELD_OPTIONS& options, int64_t nTable)
{
    const uint64_t nHead = std::min(nCount, (uint64_t)std::max(0, options.nFirstEntries));
    // The tail takes only what the head left over, and negative options count as zero. With 5
    // entries, 3 first and 4 last, the tail shrinks to 2 and covers 3 and 4.
    const uint64_t nTail = std::min(nCount - nHead, (uint64_t)std::max(0, options.nLastEntries));
    RUN runs[3] = {{0, nHead}, {0, 0}, {nCount - nTail, nCount}};
    const bool bWindow = options.nWindowCount > 0 &&
                         (options.nWindowTable == nTable || options.nWindowTable == FIELD_OPTIONS::kEveryTable);
    // The window's length is cut before it is added, so a huge count cannot overflow: a window
    // from 8 in a table of 10 ends at 8 + 2.
    if (bWindow && options.nWindowFirst < nCount)
        runs[1] = {options.nWindowFirst, options.nWindowFirst + std::min(options.nWindowCount, nCount - options.nWindowFirst)};
    // In order, the empty ones left out and those that meet or overlap joined.
    for (const RUN& run : runs) {
        if (run.nFirst >= run.nEnd) continue;
        if (m_nRuns && run.nFirst <= m_runs[m_nRuns - 1].nEnd) {
            m_runs[m_nRuns - 1].nEnd = std::max(m_runs[m_nRuns - 1].nEnd, run.nEnd);
            continue;
        }
        // The window may start before the tail: runs are taken in order of their first entry.
        m_runs[m_nRuns++] = run;
    }
}

CShownEntries::iterator CShownEntries::begin() const
{
    return m_nRuns ? iterator(this, 0, m_runs[0].nFirst) : end();
}

CShownEntries::iterator& CShownEntries::iterator::operator++()
{
    if (++m_nIndex < m_pOwner->m_runs[m_nRun].nEnd) return *this;
    ++m_nRun;
    // Past the last run the index goes back to 0, because end() is built with 0 and the comparison
    // looks at both run and index.
    m_nIndex = m_nRun < m_pOwner->m_nRuns ? m_pOwner->m_runs[m_nRun].nFirst : 0;
    return *this;
}

bool CShownEntries::Contains(uint64_t nIndex) const
{
    for (size_t i = 0; i < m_nRuns; ++i)
        if (nIndex >= m_runs[i].nFirst && nIndex < m_runs[i].nEnd) return true;
    return false;
}

uint64_t CShownEntries::GetCount() const
{
    uint64_t n = 0;
    for (size_t i = 0; i < m_nRuns; ++i) n += m_runs[i].nEnd - m_runs[i].nFirst;
    return n;
}

std::string EntryName(const char* pszEntry, uint64_t nIndex)
{
    return std::string(pszEntry) + "[" + DecimalText(nIndex) + "]";
}

void AddSkippedEntries(CFieldList& out, uint64_t nFirst, uint64_t nEnd, int64_t nOffset, int64_t nSize,
                       int64_t nTable, uint64_t nCount)
{
    uint64_t n = nEnd - nFirst;
    out.Add("\xe2\x80\xa6", DecimalText(n) + (n == 1 ? " more entry" : " more entries"), nOffset, nSize);
    out.AddGap(nTable, nFirst, nEnd, nCount);
}

void StopAtEntry(CFieldList& out, const CFieldCursor& cur, int64_t nOffset, uint64_t nIndex, uint64_t nCount,
                 uint64_t nEntrySize)
{
    out.Stop(nOffset, FIELD_STOP{cur.IsCutByFile(nEntrySize) ? EFieldStop::EntryPastFile : EFieldStop::EntryPastBox,
                                 std::string(), nIndex + 1, nCount});
}

CEntryWalk::CEntryWalk(CFieldList& out, uint64_t nCount, int64_t nStart)
    : m_out(out), m_nCount(nCount), m_nTable(nStart), m_shown(nCount, out.GetOptions(), nStart), m_nSkippedAt(nStart)
{
}

bool CEntryWalk::IsShown(uint64_t nIndex, int64_t nAt)
{
    // A gap is added just before the shown entry that ends it. If 0 and 1 were shown and 8 comes
    // next, entries 2 to 7 become "6 more entries". Nothing is advanced here; without the call to
    // Shown the same gap would be added again.
    if (nIndex < m_nSkippedFrom || !m_shown.Contains(nIndex)) return false;
    if (nIndex > m_nSkippedFrom)
        AddSkippedEntries(m_out, m_nSkippedFrom, nIndex, m_nSkippedAt, nAt - m_nSkippedAt, m_nTable, m_nCount);
    return true;
}

void CEntryWalk::Shown(uint64_t nIndex, int64_t nEnd)
{
    m_nSkippedFrom = nIndex + 1;
    m_nSkippedAt = nEnd;
}

void CEntryWalk::Finish(int64_t nEnd)
{
    // After a stop the walk's end is not the table's end, so no closing gap is added.
    if (!m_out.IsStopped() && m_nSkippedFrom < m_nCount)
        AddSkippedEntries(m_out, m_nSkippedFrom, m_nCount, m_nSkippedAt, nEnd - m_nSkippedAt, m_nTable, m_nCount);
}
