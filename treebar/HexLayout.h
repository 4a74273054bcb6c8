// SPDX-License-Identifier: Apache-2.0
// CHexLayout: where the hex pane puts things, in character cells of a
// fixed-pitch font and then in pixels. A row shows 16 bytes (8 in a pane too
// narrow for 16): the file offset of its first byte, the bytes in hex (a
// wider gap after the eighth of 16), and the same bytes as text.
#pragma once
#include <cstdint>

#include "framework/Geometry.h"
#include "framework/String.h"

class CHexLayout {
public:
    static constexpr int kWideRow = 16;
    static constexpr int kNarrowRow = 8;
    static constexpr int kMargin = 4;   // pixels left of the first cell

    // Rows of nPerRow bytes (16 or 8) of nCount bytes from file offset nBase
    // on; offsets get as many hex digits as the last one needs, nMinDigits
    // (8) at least.
    CHexLayout(int64_t nBase, int64_t nCount, CSize sizeChar, int nPerRow = kWideRow, int nMinDigits = 8);
    // 16 bytes a row when they fit nWidth pixels, else 8.
    static CHexLayout Fitting(int64_t nBase, int64_t nCount, CSize sizeChar, int nWidth);

    int GetBytesPerRow() const { return m_nPerRow; }
    int64_t GetBase() const { return m_nBase; }
    int64_t GetCount() const { return m_nCount; }
    int64_t GetRowCount() const { return (m_nCount + m_nPerRow - 1) / m_nPerRow; }
    int GetOffsetDigits() const { return m_nDigits; }
    // Cells of one row, the offset to the last text character, and its width in pixels.
    int GetRowChars() const { return TextColumn(m_nPerRow); }
    int GetRowWidth() const { return 2 * kMargin + GetRowChars() * m_sizeChar.cx; }
    // The cell of byte nByte of a row in hex and in text.
    int HexColumn(int nByte) const;
    int TextColumn(int nByte) const;

    // The row's texts: its offset, and its bytes (nBytes of them) in hex and as text.
    CString OffsetText(int64_t nRow) const;
    CString HexText(const unsigned char* pBytes, int nBytes) const;
    static CString PrintText(const unsigned char* pBytes, int nBytes);

    // The row holding file offset nOffset, or -1 outside the bytes shown.
    int64_t RowOf(int64_t nOffset) const;
    // Of bytes [nOffset, nOffset + nSize) of the file, those in row nRow as
    // byte indexes [*pFirst, *pLast] of the row; false when none are.
    bool SpanInRow(int64_t nRow, int64_t nOffset, int64_t nSize, int* pFirst, int* pLast) const;
    // Pixel rectangles of bytes nFirst to nLast of a row whose top is nTop,
    // in hex (the digits, and the gaps between them) and in text.
    CRect HexRect(int nTop, int nFirst, int nLast) const;
    CRect TextRect(int nTop, int nFirst, int nLast) const;

private:
    int64_t m_nBase;
    int64_t m_nCount;
    CSize m_sizeChar;
    int m_nPerRow;
    int m_nDigits;
};
