// CRawByteSource: the CByteSource operations over a raw reader (seek, read),
// with zero bytes in place of data past the end. The memory and file sources
// provide the raw reader.
#pragma once
#include <cstdint>
#include <cstring>

#include "ByteSource.h"

class CRawByteSource : public CByteSource {
public:
    void SeekTo(int32_t nPosition) override { SeekRaw(nPosition); }
    void SeekToEnd() override { SeekRaw(GetLengthRaw()); }
    void SeekToBegin() override { SeekRaw(0); }
    int32_t ReadInt32BE() override
    {
        unsigned char b[4];
        ReadZeroFilled(b, 4);
        return DecodeInt32BE(b);
    }
    int16_t ReadInt16BE() override
    {
        unsigned char b[2];
        ReadZeroFilled(b, 2);
        return DecodeInt16BE(b);
    }
    int8_t ReadInt8() override
    {
        unsigned char b[1];
        ReadZeroFilled(b, 1);
        return (int8_t)b[0];
    }
    uint32_t ReadBytes(void* pBuffer, uint32_t nCount) override
    {
        uint32_t n = ReadRaw(pBuffer, nCount);
        if (n < nCount) std::memset((char*)pBuffer + n, 0, nCount - n);
        return n;
    }
    int32_t GetLength() override { return (int32_t)GetLengthRaw(); }

    // The raw reader: position, length and reads in 64 bits.
    virtual int64_t SeekRaw(int64_t nPosition) = 0;
    virtual uint32_t ReadRaw(void* pBuffer, uint32_t nCount) = 0;
    virtual int64_t GetLengthRaw() const = 0;

protected:
    ~CRawByteSource() = default;

private:
    void ReadZeroFilled(unsigned char* p, uint32_t n)
    {
        uint32_t got = ReadRaw(p, n);
        if (got < n) std::memset(p + got, 0, n - got);
    }
};
