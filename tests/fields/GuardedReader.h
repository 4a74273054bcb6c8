// CGuardedReader: a reader over bytes that notes every read reaching outside
// an allowed range or past the end of the bytes; the fuzz target and the tests check the decoders with it.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "ByteReader.h"

class CGuardedReader final : public CByteReader {
public:
    CGuardedReader(std::string strBytes, int64_t nAllowedStart, int64_t nAllowedEnd)
        : m_str(std::move(strBytes)), m_nAllowedStart(nAllowedStart), m_nAllowedEnd(nAllowedEnd)
    {
    }

    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        ++m_nReads;
        m_nBytesRead += nCount;
        int64_t nSize = (int64_t)m_str.size();
        if (nPosition < m_nAllowedStart || nPosition + (int64_t)nCount > m_nAllowedEnd ||
            nPosition + (int64_t)nCount > nSize)
            m_bStrayed = true;
        if (nPosition < 0 || nPosition >= nSize) return 0;
        int64_t n = nSize - nPosition;
        if (n > nCount) n = nCount;
        std::memcpy(pBuffer, m_str.data() + nPosition, (size_t)n);
        return (uint32_t)n;
    }
    int64_t GetSize() const override { return (int64_t)m_str.size(); }

    // True when some read reached outside the allowed range.
    bool HasStrayed() const { return m_bStrayed; }
    int64_t GetBytesRead() const { return m_nBytesRead; }
    int64_t GetReadCount() const { return m_nReads; }

private:
    std::string m_str;
    int64_t m_nAllowedStart;
    int64_t m_nAllowedEnd;
    bool m_bStrayed = false;
    int64_t m_nBytesRead = 0;
    int64_t m_nReads = 0;
};
