// SPDX-License-Identifier: Apache-2.0
// CReaderByteSource: the CByteSource operations over a CByteReader, with the
// one read position and zero bytes in place of data that is not there (before
// the start or past the end). The memory and file sources derive from it.
#pragma once
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "boxmodel/ByteReader.h"
#include "boxmodel/ByteSource.h"

class CReaderByteSource : public CByteSource, public CByteReader {
public:
    void SeekTo(int32_t nPosition) override { m_nPos = nPosition; }
    void SeekToEnd() override { m_nPos = GetSize(); }
    void SeekToBegin() override { m_nPos = 0; }
    int32_t ReadInt32BE() override
    {
        unsigned char b[4];
        ReadBytes(b, 4);
        return DecodeInt32BE(b);
    }
    int16_t ReadInt16BE() override
    {
        unsigned char b[2];
        ReadBytes(b, 2);
        return DecodeInt16BE(b);
    }
    int8_t ReadInt8() override
    {
        unsigned char b[1];
        ReadBytes(b, 1);
        return (int8_t)b[0];
    }
    // The count delivered; the rest of the buffer is zero.
    uint32_t ReadBytes(void* pBuffer, uint32_t nCount) override
    {
        // The scan reads a few bytes at a time, mostly inside the view.
        if (m_nPos >= m_nViewStart && m_nPos - m_nViewStart + nCount <= m_nViewSize) {
            const unsigned char* pAt = m_pView + (m_nPos - m_nViewStart);
            if (nCount == 8) std::memcpy(pBuffer, pAt, 8);   // a header: size and type
            else if (nCount == 4) std::memcpy(pBuffer, pAt, 4);
            else std::memcpy(pBuffer, pAt, nCount);
            m_nPos += nCount;
            return nCount;
        }
        return ReadOutsideView(pBuffer, nCount);
    }
    // Lengths past the 32-bit range are beyond this interface: they read as its top.
    int32_t GetLength() override
    {
        int64_t n = GetSize();
        return n > INT32_MAX ? INT32_MAX : (int32_t)n;
    }

    int64_t GetPosition() const { return m_nPos; }

    // Whether a read failed on the data itself (an I/O error, not the end),
    // and in what words; the data in memory never fails.
    virtual bool HasReadError() const { return false; }
    virtual std::string GetReadError() const { return std::string(); }
    // The length of the data as it is now, to tell whether it changed while
    // it was read (GetSize() is its length when it was opened); -1 unknown.
    virtual int64_t GetLengthNow() const { return GetSize(); }

protected:
    ~CReaderByteSource() = default;
    // ReadBytes through ReadAt; kept out of line, so that the common case
    // saves no registers.
    [[gnu::noinline]] uint32_t ReadOutsideView(void* pBuffer, uint32_t nCount)
    {
        uint32_t n = ReadAt(m_nPos, pBuffer, nCount);
        if (n < nCount) std::memset((char*)pBuffer + n, 0, nCount - n);
        m_nPos += n;
        return n;
    }
    // Bytes of the data at hand in memory, which ReadBytes takes without
    // asking ReadAt: nSize bytes from nStart on, as ReadAt would give them.
    void SetView(const void* pView, int64_t nStart, int64_t nSize)
    {
        m_pView = (const unsigned char*)pView;
        m_nViewStart = nStart;
        m_nViewSize = pView ? nSize : 0;
    }

private:
    int64_t m_nPos = 0;
    const unsigned char* m_pView = nullptr;
    int64_t m_nViewStart = 0;
    int64_t m_nViewSize = 0;
};
