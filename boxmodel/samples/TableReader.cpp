// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/samples/TableReader.h"

#include <algorithm>
#include <cstring>

#include "boxmodel/ByteReader.h"
#include "boxmodel/fields/FieldCursor.h"

// Gives access to a table's entries through a cached block for random lookups, while each stream
// keeps a larger block of its own for a single pass. Opening only computes the bounds; bytes are
// read at the first lookup. An entry past the end, or one whose read fails, comes back as zeros,
// so callers check the count where zero is a possible value.
void CTableReader::Open(CByteReader* pReader, int64_t nStart, int64_t nEnd, uint64_t nClaimed, uint32_t nEntrySize,
                        uint32_t nBlockBytes)
{
    m_pReader = pReader;
    // The size divides below, so 0 can't stand.
    m_nEntrySize = std::max<uint32_t>(1, nEntrySize);
    m_nClaimed = nClaimed;
    // The cursor cuts the range to the file.
    CFieldCursor cur(pReader, nStart, nEnd);
    m_nStart = cur.GetStart();
    m_nEnd = cur.GetEnd();
    m_nCount = std::min<uint64_t>(nClaimed, (uint64_t)(m_nEnd - m_nStart) / m_nEntrySize);
    m_nBlockEntries = std::max<uint32_t>(1, nBlockBytes / m_nEntrySize);
    // An old block would otherwise answer for the new table.
    m_block.clear();
    m_nBlockFirst = m_nBlockCount = 0;
}

void CTableReader::Load(uint64_t nFirst) const
{
    // nFirst must be below m_nCount, or the subtraction wraps.
    uint64_t n = std::min<uint64_t>(m_nBlockEntries, m_nCount - nFirst);
    size_t nBytes = (size_t)n * m_nEntrySize;
    if (m_block.size() < nBytes) m_block.resize(nBytes);
    CFieldCursor cur(m_pReader, m_nStart, m_nEnd);
    CFieldCursor window = cur.Window(GetEntryOffset(nFirst), nBytes);
    // The zeros count as a loaded block, so a failed read isn't repeated for each entry.
    if (!window.Read(m_block.data(), (uint32_t)nBytes)) std::memset(m_block.data(), 0, nBytes);
    m_nBlockFirst = nFirst;
    m_nBlockCount = n;
}

const unsigned char* CTableReader::Entry(uint64_t nEntry) const
{
    // Entries are at most 16 bytes (a trun's).
    static const unsigned char kNone[16] = {};
    if (nEntry >= m_nCount) return kNone;
    if (nEntry < m_nBlockFirst || nEntry >= m_nBlockFirst + m_nBlockCount) {
        // Going back (a list scrolled up), the block ends at the entry asked for.
        bool bBack = m_nBlockCount > 0 && nEntry < m_nBlockFirst;
        // With blocks of 1024 entries, going back to entry 5000 loads 3977 to 5000, so the next
        // ones upwards are in hand.
        Load(bBack && nEntry + 1 >= m_nBlockEntries ? nEntry + 1 - m_nBlockEntries : bBack ? 0 : nEntry);
    }
    return m_block.data() + (size_t)(nEntry - m_nBlockFirst) * m_nEntrySize;
}

uint32_t CTableReader::U32(uint64_t nEntry, uint32_t nField) const
{
    // The second test also catches an nField whose + 1 wraps to 0.
    if ((uint64_t)(nField + 1) * 4 > m_nEntrySize || nField > 3) return 0;
    return ReadU32(Entry(nEntry) + 4 * nField);
}

uint64_t CTableReader::Value(uint64_t nEntry) const
{
    const unsigned char* b = Entry(nEntry);
    return m_nEntrySize >= 8 ? ReadU64(b) : m_nEntrySize >= 4 ? ReadU32(b) : m_nEntrySize == 2 ? (uint64_t)((b[0] << 8) | b[1]) : b[0];
}

void CTableReader::CStream::Fill()
{
    constexpr uint32_t kStreamBytes = 64 * 1024;
    const uint32_t nSize = m_pTable->m_nEntrySize;
    // An unopened table has count 0, so its entry size of 0 never divides.
    uint64_t n = m_nNext < m_pTable->m_nCount ? std::min<uint64_t>(kStreamBytes / nSize, m_pTable->m_nCount - m_nNext) : 0;
    // Past the end: one entry of zeros, again and again.
    size_t nBytes = (size_t)std::max<uint64_t>(n, 1) * nSize;
    m_block.assign(nBytes, 0);
    if (n > 0) {
        CFieldCursor cur(m_pTable->m_pReader, m_pTable->m_nStart, m_pTable->m_nEnd);
        CFieldCursor window = cur.Window(m_pTable->GetEntryOffset(m_nNext), (uint64_t)nBytes);
        if (!window.Read(m_block.data(), (uint32_t)nBytes)) std::fill(m_block.begin(), m_block.end(), 0);
    }
    m_nNext += n;
    m_nAt = 0;
    m_nHave = std::max<uint64_t>(n, 1);
}
