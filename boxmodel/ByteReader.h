// SPDX-License-Identifier: Apache-2.0
// CByteReader: random access to the bytes of a file or a buffer, 64-bit
// positions. It holds no position of its own; the byte sources and the box
// details read through it.
#pragma once
#include <cstdint>

class CByteReader {
public:
    // Copies up to nCount bytes from nPosition on and returns how many there
    // were: fewer near the end, none before the start or past the end.
    virtual uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) = 0;
    virtual int64_t GetSize() const = 0;

protected:
    ~CByteReader() = default;
};
