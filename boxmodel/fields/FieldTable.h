// SPDX-License-Identifier: Apache-2.0
// Tables of the box details: the count's entries are shown from the start and
// the end only ("…" between), so a table of millions of entries costs no more
// than one of five; a window of the options shows a run of entries besides
// (a page of the table, or a search's every entry). Only the entries shown
// are read.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "boxmodel/fields/FieldCursor.h"
#include "boxmodel/fields/FieldList.h"

// The indexes of the entries of a table that are shown, in order: its first
// and last ones, and those in the options' window when it is open on this
// table (the one whose first entry begins at nTable). At most three runs,
// however many entries they hold.
class CShownEntries {
public:
    CShownEntries(uint64_t nCount, const FIELD_OPTIONS& options, int64_t nTable);

    class iterator {
    public:
        iterator(const CShownEntries* pOwner, size_t nRun, uint64_t nIndex)
            : m_pOwner(pOwner), m_nRun(nRun), m_nIndex(nIndex) {}
        uint64_t operator*() const { return m_nIndex; }
        iterator& operator++();
        bool operator!=(const iterator& o) const { return m_nRun != o.m_nRun || m_nIndex != o.m_nIndex; }

    private:
        const CShownEntries* m_pOwner;
        size_t m_nRun;
        uint64_t m_nIndex;
    };
    iterator begin() const;
    iterator end() const { return iterator(this, m_nRuns, 0); }

    bool IsEmpty() const { return m_nRuns == 0; }
    bool Contains(uint64_t nIndex) const;
    // How many are shown, and the last of them (IsEmpty: none).
    uint64_t GetCount() const;
    uint64_t GetLast() const { return m_nRuns ? m_runs[m_nRuns - 1].nEnd - 1 : 0; }

private:
    struct RUN {
        uint64_t nFirst, nEnd;
    };
    RUN m_runs[3];
    size_t m_nRuns = 0;
};

// "entry[3]".
std::string EntryName(const char* pszEntry, uint64_t nIndex);
// The "…" field for the entries from nFirst up to nEnd that are not shown, of
// the nCount of the table whose first entry begins at nTable.
void AddSkippedEntries(CFieldList& out, uint64_t nFirst, uint64_t nEnd, int64_t nOffset, int64_t nSize,
                       int64_t nTable, uint64_t nCount);
// "entry 3 of 10 runs past the box" at entry nIndex.
void StopAtEntry(CFieldList& out, const CFieldCursor& cur, int64_t nOffset, uint64_t nIndex, uint64_t nCount,
                 uint64_t nEntrySize);

// Entries of varying size, walked one by one: tells which are shown and adds
// the "…" fields for the runs of entries between them.
class CEntryWalk {
public:
    CEntryWalk(CFieldList& out, uint64_t nCount, int64_t nStart);
    // Before entry nIndex, which starts at nAt: true when it is shown.
    bool IsShown(uint64_t nIndex, int64_t nAt);
    // After a shown entry, which ended at nEnd.
    void Shown(uint64_t nIndex, int64_t nEnd);
    // After the walk, which ended at nEnd.
    void Finish(int64_t nEnd);

private:
    CFieldList& m_out;
    uint64_t m_nCount;
    int64_t m_nTable;
    CShownEntries m_shown;
    uint64_t m_nSkippedFrom = 0;
    int64_t m_nSkippedAt;
};

// nCount entries of nEntrySize bytes from the cursor's position. describe(entry
// cursor, index) gives the text of an entry that lies inside the box; entries
// shown past the end are missing. The cursor moves past the entries that fit.
template <class Describe>
void AddFixedTable(CFieldList& out, CFieldCursor& cur, uint64_t nCount, uint64_t nEntrySize, Describe describe,
                   const char* pszEntry = "entry")
{
    if (nEntrySize == 0) return;
    const int64_t nStart = cur.GetPos();
    const uint64_t nFit = std::min<uint64_t>(nCount, (uint64_t)cur.GetLeft() / nEntrySize);
    uint64_t nNext = 0;
    for (uint64_t i : CShownEntries(nCount, out.GetOptions(), nStart)) {
        int64_t nAt = nStart + (int64_t)(i * nEntrySize);
        if (i > nNext) AddSkippedEntries(out, nNext, i, nStart + (int64_t)(nNext * nEntrySize),
                                         (int64_t)((i - nNext) * nEntrySize), nStart, nCount);
        nNext = i + 1;
        if (i < nFit) {
            CFieldCursor entry = cur.Window(nAt, nEntrySize);
            out.Add(EntryName(pszEntry, i), describe(entry, i), nAt, (int64_t)nEntrySize);
        } else {
            StopAtEntry(out, cur.Window(nStart + (int64_t)(nFit * nEntrySize), nEntrySize),
                        nStart + (int64_t)(nFit * nEntrySize), nFit, nCount, nEntrySize);
            out.AddMissing(EntryName(pszEntry, i), cur.Window(nAt, nEntrySize), nAt, nEntrySize);
        }
    }
    if (nNext < nCount)
        AddSkippedEntries(out, nNext, nCount, nStart + (int64_t)(nNext * nEntrySize),
                          (int64_t)((nCount - nNext) * nEntrySize), nStart, nCount);
    if (nFit < nCount) {
        StopAtEntry(out, cur.Window(nStart + (int64_t)(nFit * nEntrySize), nEntrySize),
                    nStart + (int64_t)(nFit * nEntrySize), nFit, nCount, nEntrySize);
        cur.SeekTo(cur.GetEnd());
    } else {
        cur.Skip(nFit * nEntrySize);
    }
}
