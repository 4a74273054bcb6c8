// CMemoryByteSource: a byte source over bytes in memory (tests, fuzzing).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "RawByteSource.h"

class CMemoryByteSource final : public CRawByteSource {
public:
    CMemoryByteSource(const void* pData, size_t nSize) : m_pData((const unsigned char*)pData), m_nSize((int64_t)nSize) {}
    explicit CMemoryByteSource(const std::string& str) : CMemoryByteSource(str.data(), str.size()) {}

    int64_t SeekRaw(int64_t nPosition) override { return m_nPos = nPosition; }
    uint32_t ReadRaw(void* pBuffer, uint32_t nCount) override
    {
        if (m_nPos < 0 || m_nPos >= m_nSize) return 0;
        int64_t n = m_nSize - m_nPos;
        if (n > nCount) n = nCount;
        std::memcpy(pBuffer, m_pData + m_nPos, (size_t)n);
        m_nPos += n;
        return (uint32_t)n;
    }
    int64_t GetLengthRaw() const override { return m_nSize; }
    int64_t GetPosition() const { return m_nPos; }

private:
    const unsigned char* m_pData;
    int64_t m_nSize;
    int64_t m_nPos = 0;
};
