// SPDX-License-Identifier: Apache-2.0
// CGuardedReader: a reader over bytes that notes every read reaching outside
// an allowed range or past the end of the bytes; the fuzz target and the
// tests check the decoders with it.
#pragma once
#include <cstdint>
#include <string>

#include "boxmodel/ByteReader.h"
#include "boxmodel/MemoryByteSource.h"

class CGuardedReader final : public CByteReader {
public:
    CGuardedReader(std::string strBytes, int64_t nAllowedStart, int64_t nAllowedEnd)
        : m_bytes(std::move(strBytes)), m_nAllowedStart(nAllowedStart), m_nAllowedEnd(nAllowedEnd)
    {
    }

    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        ++m_nReads;
        m_nBytesRead += nCount;
        int64_t nEnd = nPosition + (int64_t)nCount;
        if (nPosition < m_nAllowedStart || nEnd > m_nAllowedEnd || nEnd > m_bytes.GetSize()) m_bStrayed = true;
        return m_bytes.ReadAt(nPosition, pBuffer, nCount);
    }
    int64_t GetSize() const override { return m_bytes.GetSize(); }

    // True when some read reached outside the allowed range.
    bool HasStrayed() const { return m_bStrayed; }
    int64_t GetBytesRead() const { return m_nBytesRead; }
    int64_t GetReadCount() const { return m_nReads; }

private:
    CMemoryByteSource m_bytes;
    int64_t m_nAllowedStart;
    int64_t m_nAllowedEnd;
    bool m_bStrayed = false;
    int64_t m_nBytesRead = 0;
    int64_t m_nReads = 0;
};
