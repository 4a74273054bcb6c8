// CMemoryByteSource: a byte source over its own copy of some bytes (tests,
// fuzzing, benchmarks).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "RawByteSource.h"

class CMemoryByteSource final : public CRawByteSource {
public:
    CMemoryByteSource(const void* pData, size_t nSize) : m_str((const char*)pData, nSize) {}
    explicit CMemoryByteSource(std::string str) : m_str(std::move(str)) {}

    int64_t SeekRaw(int64_t nPosition) override { return m_nPos = nPosition; }
    uint32_t ReadRaw(void* pBuffer, uint32_t nCount) override
    {
        int64_t nSize = (int64_t)m_str.size();
        if (m_nPos < 0 || m_nPos >= nSize) return 0;
        int64_t n = nSize - m_nPos;
        if (n > nCount) n = nCount;
        std::memcpy(pBuffer, m_str.data() + m_nPos, (size_t)n);
        m_nPos += n;
        return (uint32_t)n;
    }
    int64_t GetLengthRaw() const override { return (int64_t)m_str.size(); }
    int64_t GetPosition() const { return m_nPos; }

private:
    std::string m_str;
    int64_t m_nPos = 0;
};
