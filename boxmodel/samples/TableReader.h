// SPDX-License-Identifier: Apache-2.0
// CTableReader: the entries of one table of a box, read from the file when
// they are asked for, a block at a time, through the bounded field cursor.
// Only the entries that lie inside the box (and the file) are there: a count
// that claims more gives what the box holds. Tables of millions of entries
// cost the index nothing but the block in hand.
//
// Not for several threads at once: the block is the reader's own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CByteReader;

class CTableReader {
public:
    // Small enough that finding a sample at random costs little, large
    // enough that walking a table costs a read every thousand entries.
    static constexpr uint32_t kBlockBytes = 4 * 1024;

    CTableReader() = default;
    // nClaimed entries of nEntrySize bytes from nStart on, inside [nStart, nEnd)
    // (nEnd already cut to the box's parents).
    void Open(CByteReader* pReader, int64_t nStart, int64_t nEnd, uint64_t nClaimed, uint32_t nEntrySize,
              uint32_t nBlockBytes = kBlockBytes);
    bool IsOpen() const { return m_pReader != nullptr; }

    // The entries that lie inside the box and the file, and those the count claims.
    uint64_t GetCount() const { return m_nCount; }
    uint64_t GetClaimed() const { return m_nClaimed; }
    uint32_t GetEntrySize() const { return m_nEntrySize; }
    int64_t GetEntryOffset(uint64_t nEntry) const { return m_nStart + (int64_t)(nEntry * m_nEntrySize); }

    // The bytes of entry nEntry (below GetCount()), valid until the next
    // call; zeros where the file gave none (it shrank).
    const unsigned char* Entry(uint64_t nEntry) const;
    // Field nField (from 0) of an entry of 32-bit fields.
    uint32_t U32(uint64_t nEntry, uint32_t nField = 0) const;
    // An entry of one 64-bit value, or of one 32-bit value when entries are 4 bytes.
    uint64_t Value(uint64_t nEntry) const;

    // The entries from nFirst on, in order, read in large blocks of their
    // own: for the passes that read a whole table once.
    class CStream {
    public:
        CStream(const CTableReader& table, uint64_t nFirst = 0) : m_pTable(&table), m_nNext(nFirst) {}
        // The next entry's bytes (zeros past the table's end).
        const unsigned char* Next()
        {
            if (m_nAt >= m_nHave) Fill();
            return m_block.data() + (m_nAt++) * m_pTable->m_nEntrySize;
        }

    private:
        void Fill();
        const CTableReader* m_pTable;
        uint64_t m_nNext;     // the entry the next block begins with
        size_t m_nAt = 0, m_nHave = 0;
        std::vector<unsigned char> m_block;
    };

private:
    void Load(uint64_t nFirst) const;

    CByteReader* m_pReader = nullptr;
    int64_t m_nStart = 0;
    int64_t m_nEnd = 0;
    uint64_t m_nCount = 0;
    uint64_t m_nClaimed = 0;
    uint32_t m_nEntrySize = 0;
    uint32_t m_nBlockEntries = 0;
    mutable std::vector<unsigned char> m_block;
    mutable uint64_t m_nBlockFirst = 0;
    mutable uint64_t m_nBlockCount = 0;
};

// Big-endian values of entry bytes.
inline uint32_t ReadU32(const unsigned char* b)
{
    return ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | (uint32_t)b[3];
}
inline uint64_t ReadU64(const unsigned char* b) { return ((uint64_t)ReadU32(b) << 32) | ReadU32(b + 4); }
