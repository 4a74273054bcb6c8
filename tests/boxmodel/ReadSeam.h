// SPDX-License-Identifier: Apache-2.0
// CTestReadSeam: the disk as a test plays it, in place of pread for every
// file reader while it lives.
#pragma once
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <unistd.h>

#include "boxmodel/FileByteSource.h"

namespace fixture {

// The disk as a test plays it, set while it lives: reads that reach
// nFailFrom fail with nErrno; at most nLongest bytes a call; the first call
// of each read interrupted when bInterrupt. It counts the calls and keeps the
// largest request.
class CTestReadSeam final : public CFileReadSeam {
public:
    CTestReadSeam() : m_pPrevious(SetFileReadSeam(this)) {}
    ~CTestReadSeam() { SetFileReadSeam(m_pPrevious); }
    CTestReadSeam(const CTestReadSeam&) = delete;
    CTestReadSeam& operator=(const CTestReadSeam&) = delete;

    ssize_t Read(int nFd, void* pBuffer, size_t nCount, int64_t nOffset) override
    {
        ++m_nCalls;
        m_nLargest = std::max<int64_t>(m_nLargest, (int64_t)nCount);
        if (m_bInterrupt && (m_bInterruptNext = !m_bInterruptNext)) {
            errno = EINTR;
            return -1;
        }
        if (m_nFailFrom >= 0 && nOffset + (int64_t)nCount > m_nFailFrom) {
            errno = m_nErrno;
            return -1;
        }
        return ::pread(nFd, pBuffer, std::min(nCount, m_nLongest), (off_t)nOffset);
    }

    int64_t m_nFailFrom = -1;
    int m_nErrno = EIO;
    size_t m_nLongest = SIZE_MAX;
    bool m_bInterrupt = false;
    int64_t m_nCalls = 0;
    int64_t m_nLargest = 0;

private:
    CFileReadSeam* m_pPrevious;
    bool m_bInterruptNext = false;
};

}  // namespace fixture
