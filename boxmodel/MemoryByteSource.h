// SPDX-License-Identifier: Apache-2.0
// CMemoryByteSource: a byte source over its own copy of some bytes (tests,
// fuzzing, benchmarks).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "boxmodel/ReaderByteSource.h"

// Serves reads from a string it owns, which the base class also sees whole as its view. The view
// points into m_str, so both constructors set it after the string is filled. ReadAt answers reads
// that reach outside the view.
class CMemoryByteSource final : public CReaderByteSource {
public:
    CMemoryByteSource(const void* pData, size_t nSize) : m_str((const char*)pData, nSize) { SetWholeView(); }
    explicit CMemoryByteSource(std::string str) : m_str(std::move(str)) { SetWholeView(); }

    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        int64_t nSize = (int64_t)m_str.size();
        if (nPosition < 0 || nPosition >= nSize) return 0;
        int64_t n = nSize - nPosition;
        // With 10 bytes held, 4 asked at position 8 give 2.
        if (n > nCount) n = nCount;
        std::memcpy(pBuffer, m_str.data() + nPosition, (size_t)n);
        return (uint32_t)n;
    }
    int64_t GetSize() const override { return (int64_t)m_str.size(); }

private:
    void SetWholeView() { SetView(m_str.data(), 0, (int64_t)m_str.size()); }

    std::string m_str;
};
