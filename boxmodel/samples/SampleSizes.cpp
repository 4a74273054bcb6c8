// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/samples/SampleSizes.h"

#include <algorithm>
#include <cstring>

#include "boxmodel/fields/FieldCursor.h"

// Turns a size box into a size for each sample, from one shared value or from a big-endian table.
// Opening picks the box, the entry width and the number of sizes that can be had; lookups and
// source reports then rely on that choice, so it has to come first. A nonzero shared size takes
// precedence everywhere and leaves the table unopened.
void CSampleSizes::Open(CByteReader* pReader, const BOX_PLACE& stsz, const BOX_PLACE& stz2,
                        std::vector<SAMPLE_NOTE>* pNotes)
{
    m_place = stsz.IsThere() ? stsz : stz2;
    m_nConstant = 0;
    m_nCount = 0;
    if (!m_place.IsThere()) return;
    CFieldCursor cur = PayloadCursor(pReader, m_place);
    cur.Skip(4);   // version and flags
    uint64_t nCount = 0;
    if (stsz.IsThere()) {
        m_nBits = 32;
        uint64_t nSize = 0;
        if (!cur.ReadUnsigned(4, nSize) || !cur.ReadUnsigned(4, nCount)) nCount = 0;
        if (nSize != 0) {
            m_nConstant = (uint32_t)nSize;
            m_nCount = nCount;
            return;
        }
    } else {
        uint64_t nBits = 0;
        if (!cur.Skip(3) || !cur.ReadUnsigned(1, nBits) || !cur.ReadUnsigned(4, nCount)) nCount = 0;
        if (nBits != 4 && nBits != 8 && nBits != 16) {
            // An empty box gets no note, since no sample loses its size.
            if (nCount) pNotes->push_back({ESampleNote::FieldSizeUnknown, {'s', 't', 'z', '2'}, m_place.nOffset, nBits, 0});
            return;
        }
        m_nBits = (uint32_t)nBits;
    }
    // Entries of 4 bits share a byte: the table is read as bytes.
    uint32_t nEntryBytes = m_nBits >= 8 ? m_nBits / 8 : 1;
    // Rounded up for an odd count: 5 samples need 3 bytes.
    uint64_t nClaimedEntries = m_nBits == 4 ? (nCount + 1) / 2 : nCount;
    m_table.Open(pReader, cur.GetPos(), m_place.nEnd, nClaimedEntries, nEntryBytes);
    // The last byte may hold one size only, so the claim limits the count: 3 bytes for 5 samples
    // give min(5, 6) = 5, but 2 bytes give 4.
    m_nCount = m_nBits == 4 ? std::min<uint64_t>(nCount, m_table.GetCount() * 2) : m_table.GetCount();
    if (m_nCount < nCount) {
        SAMPLE_NOTE note{ESampleNote::CountPastBox, {}, m_place.nOffset, nCount, m_nCount};
        std::memcpy(note.box, m_place.type, 4);
        pNotes->push_back(note);
    }
}

uint32_t CSampleSizes::Get(uint64_t nSample) const
{
    if (m_nConstant) return m_nConstant;
    if (nSample >= m_nCount) return 0;
    switch (m_nBits) {
    case 4: {
        unsigned b = *m_table.Entry(nSample / 2);
        // The earlier sample has the high half: a byte 0xA3 gives 10, then 3.
        return nSample % 2 == 0 ? b >> 4 : b & 15;
    }
    case 8: return *m_table.Entry(nSample);
    case 16: {
        const unsigned char* b = m_table.Entry(nSample);
        return (uint32_t)((b[0] << 8) | b[1]);
    }
    default: return ReadU32(m_table.Entry(nSample));
    }
}

SAMPLE_SOURCE CSampleSizes::Source(uint64_t nSample) const
{
    SAMPLE_SOURCE s;
    std::memcpy(s.type, m_place.type, 4);
    s.nBoxOffset = m_place.nOffset;
    if (m_nConstant) {
        s.nEntry = -1;
        s.pszWhat = "sample_size";
        // sample_size follows the 4 bytes of version and flags.
        s.nOffset = m_place.nPayload + 4;
        s.nSize = 4;
        return s;
    }
    s.nEntry = (int64_t)nSample;
    s.pszWhat = "entry_size";
    // Samples 6 and 7 both point at byte 3.
    uint64_t nTableEntry = m_nBits == 4 ? nSample / 2 : nSample;
    s.nOffset = m_table.GetEntryOffset(nTableEntry);
    s.nSize = m_table.GetEntrySize();
    return s;
}
