// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/fields/FieldCursor.h"

#include <algorithm>
#include <climits>

#include "boxmodel/ByteReader.h"

namespace {
// a + b for a >= 0, kept at the top of the range instead of wrapping.
int64_t AddClamped(int64_t a, uint64_t b)
{
    // Compared by subtraction, because a + b itself could overflow; this needs a >= 0, or the
    // subtraction overflows instead.
    if (b > (uint64_t)(INT64_MAX - a)) return INT64_MAX;
    return a + (int64_t)b;
}
}  // namespace

CFieldCursor::CFieldCursor(CByteReader* pReader, int64_t nStart, int64_t nEnd) : m_pReader(pReader)
{
    int64_t nFile = pReader ? std::max<int64_t>(0, pReader->GetSize()) : 0;
    // Everything is clamped so that 0 <= start <= pos <= end <= box end; the unsigned casts of
    // GetLeft rely on it. Without a reader the end falls back to the start.
    m_nStart = m_nPos = std::max<int64_t>(0, nStart);
    m_nBoxEnd = std::max(m_nPos, nEnd);
    m_nEnd = std::max(m_nPos, std::min(m_nBoxEnd, nFile));
}

// Takes the bounds unchecked: Take and Window work them out already in order.
CFieldCursor::CFieldCursor(CByteReader* pReader, int64_t nStart, int64_t nEnd, int64_t nBoxEnd)
    : m_pReader(pReader), m_nStart(nStart), m_nPos(nStart), m_nEnd(nEnd), m_nBoxEnd(nBoxEnd)
{
}

// With position 90, end 100 and box end 120, 20 bytes are cut by the file (110), but 40 overrun
// the box itself (130).
bool CFieldCursor::IsCutByFile(uint64_t nCount) const
{
    int64_t nWant = AddClamped(m_nPos, nCount);
    return nWant > m_nEnd && nWant <= m_nBoxEnd;
}

bool CFieldCursor::Read(void* pBuffer, uint32_t nCount)
{
    if ((uint64_t)nCount > (uint64_t)GetLeft()) {
        m_nPos = m_nEnd;
        return false;
    }
    // Succeeds before the reader is touched, so an empty read works even without one.
    if (nCount == 0) return true;
    if (!m_pReader || m_pReader->ReadAt(m_nPos, pBuffer, nCount) != nCount) {
        // The file gave less than its size promised (it shrank, or failed).
        m_nPos = m_nEnd;
        return false;
    }
    m_nPos += nCount;
    return true;
}

bool CFieldCursor::ReadUnsigned(int nBytes, uint64_t& nValue)
{
    unsigned char b[8];
    // A width outside 1 to 8 fails without moving the cursor, unlike a short read; nValue stays
    // untouched in both cases.
    if (nBytes < 1 || nBytes > 8 || !Read(b, (uint32_t)nBytes)) return false;
    nValue = 0;
    for (int i = 0; i < nBytes; ++i) nValue = (nValue << 8) | b[i];
    return true;
}

uint64_t CFieldCursor::U(int nBytes)
{
    uint64_t n = 0;
    return ReadUnsigned(nBytes, n) ? n : 0;
}

// Checks bounds only and reads nothing from the file.
bool CFieldCursor::Skip(uint64_t nCount)
{
    if (nCount > (uint64_t)GetLeft()) {
        m_nPos = m_nEnd;
        return false;
    }
    m_nPos += (int64_t)nCount;
    return true;
}

bool CFieldCursor::SeekTo(int64_t nPos)
{
    if (nPos < m_nStart || nPos > m_nEnd) {
        m_nPos = m_nEnd;
        return false;
    }
    m_nPos = nPos;
    return true;
}

CFieldCursor CFieldCursor::Take(uint64_t nCount)
{
    int64_t nStart = m_nPos;
    int64_t nBoxEnd = std::min(m_nBoxEnd, AddClamped(nStart, nCount));
    int64_t nEnd = std::min(m_nEnd, nBoxEnd);
    m_nPos = nEnd;
    return CFieldCursor(m_pReader, nStart, nEnd, nBoxEnd);
}

// A start past the file but inside the box gives an empty cursor that keeps its box end, so
// IsCutByFile still works on it.
CFieldCursor CFieldCursor::Window(int64_t nStart, uint64_t nCount) const
{
    int64_t nFrom = std::clamp(nStart, m_nStart, m_nBoxEnd);
    int64_t nBoxEnd = std::min(m_nBoxEnd, AddClamped(nFrom, nCount));
    int64_t nEnd = std::max(nFrom, std::min(m_nEnd, nBoxEnd));
    return CFieldCursor(m_pReader, std::min(nFrom, nEnd), nEnd, nBoxEnd);
}
