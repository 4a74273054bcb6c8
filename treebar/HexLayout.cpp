// SPDX-License-Identifier: Apache-2.0
#include "treebar/HexLayout.h"

#include <algorithm>

namespace {
// Computes in character cells where the parts of a hex row go and scales them by the character
// size to pixels. The text column builds on the last hex column and the row width on the text
// column, which lets Fitting compare a full row with the pane's width. HexText takes its gaps from
// HexColumn, so the drawn digits and the highlight rectangles stay aligned.
const char kDigits[] = "0123456789ABCDEF";
}  // namespace

CHexLayout::CHexLayout(int64_t nBase, int64_t nCount, CSize sizeChar, int nPerRow, int nMinDigits)
    : m_nBase(nBase),
      m_nCount(std::max<int64_t>(0, nCount)),
      m_sizeChar(sizeChar),
      m_nPerRow(nPerRow == kNarrowRow ? kNarrowRow : kWideRow),
      m_nDigits(std::clamp(nMinDigits, 8, 16))
{
    // With base 0 and 0x100000001 bytes the last offset is 0x100000000; shifted right by 32 bits
    // it leaves 1, so a ninth digit is added. Stopping at 16 digits keeps the shift below 64 bits.
    uint64_t nLast = (uint64_t)std::max<int64_t>(0, nBase + std::max<int64_t>(0, m_nCount - 1));
    while (m_nDigits < 16 && (nLast >> (4 * m_nDigits)) != 0) ++m_nDigits;
}

CHexLayout CHexLayout::Fitting(int64_t nBase, int64_t nCount, CSize sizeChar, int nWidth)
{
    CHexLayout wide(nBase, nCount, sizeChar, kWideRow);
    return wide.GetRowWidth() <= nWidth ? wide : CHexLayout(nBase, nCount, sizeChar, kNarrowRow);
}

// With 8 offset digits, byte 7 starts at cell 8 + 2 + 21 = 31 and byte 8 of a wide row at 35, one
// cell further than usual.
int CHexLayout::HexColumn(int nByte) const
{
    // The wide row's halves stand apart.
    return m_nDigits + 2 + 3 * nByte + (m_nPerRow == kWideRow && nByte >= kWideRow / 2 ? 1 : 0);
}

int CHexLayout::TextColumn(int nByte) const
{
    // Two digits and two blank cells follow the last byte's start: 56 + 4 = 60 for a wide row with
    // 8 offset digits.
    return HexColumn(m_nPerRow - 1) + 4 + nByte;
}

CString CHexLayout::OffsetText(int64_t nRow) const
{
    uint64_t n = (uint64_t)(m_nBase + nRow * m_nPerRow);
    std::string str((size_t)m_nDigits, '0');
    for (int i = m_nDigits - 1; i >= 0 && n; --i, n >>= 4) str[(size_t)i] = kDigits[n & 15];
    return CString(std::move(str));
}

CString CHexLayout::HexText(const unsigned char* pBytes, int nBytes) const
{
    std::string str;
    for (int i = 0; i < nBytes; ++i) {
        if (i > 0) str += HexColumn(i) - HexColumn(i - 1) == 4 ? "  " : " ";
        str += kDigits[pBytes[i] >> 4];
        str += kDigits[pBytes[i] & 15];
    }
    return CString(std::move(str));
}

CString CHexLayout::PrintText(const unsigned char* pBytes, int nBytes)
{
    std::string str((size_t)std::max(0, nBytes), '.');
    for (int i = 0; i < nBytes; ++i)
        if (pBytes[i] >= 0x20 && pBytes[i] < 0x7F) str[(size_t)i] = (char)pBytes[i];
    return CString(std::move(str));
}

int64_t CHexLayout::RowOf(int64_t nOffset) const
{
    if (nOffset < m_nBase || nOffset - m_nBase >= m_nCount) return -1;
    return (nOffset - m_nBase) / m_nPerRow;
}

bool CHexLayout::SpanInRow(int64_t nRow, int64_t nOffset, int64_t nSize, int* pFirst, int* pLast) const
{
    if (nSize <= 0 || nRow < 0 || nRow >= GetRowCount()) return false;
    int64_t nRowStart = m_nBase + nRow * m_nPerRow;
    int64_t nRowEnd = std::min(nRowStart + m_nPerRow, m_nBase + m_nCount);
    int64_t nEnd = nSize > INT64_MAX - nOffset ? INT64_MAX : nOffset + nSize;
    // In 16-byte rows from base 0, bytes 20 to 39 meet row 1 (16 to 31) in 20 to 31, giving
    // indexes 4 and 15.
    int64_t nFrom = std::max(nOffset, nRowStart), nTo = std::min(nEnd, nRowEnd);
    if (nFrom >= nTo) return false;
    *pFirst = (int)(nFrom - nRowStart);
    *pLast = (int)(nTo - 1 - nRowStart);
    return true;
}

CRect CHexLayout::HexRect(int nTop, int nFirst, int nLast) const
{
    // The 2 takes in both digits of the last byte.
    return CRect(kMargin + HexColumn(nFirst) * m_sizeChar.cx, nTop, kMargin + (HexColumn(nLast) + 2) * m_sizeChar.cx,
                 nTop + m_sizeChar.cy);
}

CRect CHexLayout::TextRect(int nTop, int nFirst, int nLast) const
{
    return CRect(kMargin + TextColumn(nFirst) * m_sizeChar.cx, nTop, kMargin + (TextColumn(nLast) + 1) * m_sizeChar.cx,
                 nTop + m_sizeChar.cy);
}
