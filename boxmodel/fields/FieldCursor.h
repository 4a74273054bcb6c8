// SPDX-License-Identifier: Apache-2.0
// CFieldCursor: bounded reading of a box's bytes for the box details. Reads
// never leave [start, end), and end never passes the end of the file; a read
// that does not fit reads nothing and leaves the cursor at its end, so nothing
// after a missing field is read either.
#pragma once
#include <cstdint>
#include <string>

class CByteReader;

class CFieldCursor {
public:
    // The bytes [nStart, nEnd) of the reader, cut to the file.
    CFieldCursor(CByteReader* pReader, int64_t nStart, int64_t nEnd);

    int64_t GetStart() const { return m_nStart; }
    int64_t GetPos() const { return m_nPos; }
    int64_t GetEnd() const { return m_nEnd; }
    int64_t GetLeft() const { return m_nEnd - m_nPos; }
    bool AtEnd() const { return m_nPos >= m_nEnd; }
    // True when nCount bytes from the position lie in the box but not in the
    // file: the box runs past the end of the file.
    bool IsCutByFile(uint64_t nCount) const;

    // Reads nCount bytes and moves on; false, and at the end, when fewer remain.
    bool Read(void* pBuffer, uint32_t nCount);
    // A big-endian unsigned value of 1 to 8 bytes.
    bool ReadUnsigned(int nBytes, uint64_t& nValue);
    // Entry reads for tables whose entries are known to fit: 0 when not.
    uint64_t U(int nBytes);
    bool Skip(uint64_t nCount);
    // Moves to nPos inside [start, end]; false (and at the end) otherwise.
    bool SeekTo(int64_t nPos);
    // A cursor over the next nCount bytes (fewer if fewer remain); this one
    // moves past them.
    CFieldCursor Take(uint64_t nCount);
    // A cursor over [nStart, nStart + nCount) cut to this one's range; this
    // one does not move.
    CFieldCursor Window(int64_t nStart, uint64_t nCount) const;

private:
    CFieldCursor(CByteReader* pReader, int64_t nStart, int64_t nEnd, int64_t nBoxEnd);

    CByteReader* m_pReader;
    int64_t m_nStart;
    int64_t m_nPos;
    int64_t m_nEnd;      // the end of reading: box end cut to the file
    int64_t m_nBoxEnd;   // the box's own end, which may lie past the file
};
