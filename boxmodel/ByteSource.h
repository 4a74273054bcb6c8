// SPDX-License-Identifier: Apache-2.0
// CByteSource: the only way the box model reads a file. Positions, lengths and
// 32-bit values are signed 32-bit; multi-byte values are big-endian.
//
// Reads that run past the end of the data give zero for the missing bytes, so a
// box size read past the end is 0 and ends the scan of that level.
#pragma once
#include <cstdint>

class CByteSource {
public:
    virtual void SeekTo(int32_t nPosition) = 0;
    virtual void SeekToEnd() = 0;
    virtual void SeekToBegin() = 0;
    virtual int32_t ReadInt32BE() = 0;
    virtual int16_t ReadInt16BE() = 0;
    virtual int8_t ReadInt8() = 0;
    // Reads up to nCount bytes; returns the number the file delivered.
    virtual uint32_t ReadBytes(void* pBuffer, uint32_t nCount) = 0;
    virtual int32_t GetLength() = 0;

protected:
    // Never deleted through this interface.
    ~CByteSource() = default;
};

// Big-endian decoding shared by every source.
inline int32_t DecodeInt32BE(const unsigned char* b)
{
    return (int32_t)(((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | (uint32_t)b[3]);
}
inline int16_t DecodeInt16BE(const unsigned char* b)
{
    return (int16_t)(uint16_t)(((unsigned)b[0] << 8) | (unsigned)b[1]);
}
