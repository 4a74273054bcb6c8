// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/FullBox.h"

#include "boxmodel/ByteSource.h"

// Folds the three bytes after the version into the flags, highest first: 1, 0, 2 give 65536 + 2 =
// 65538.
int32_t CFullBox::Parse(CByteSource* pSource, CSampleInfo* pInfo)
{
    int32_t n = CBox::Parse(pSource, pInfo);
    m_nVersion = (uint8_t)pSource->ReadInt8();
    uint32_t b1 = (uint8_t)pSource->ReadInt8();
    uint32_t b2 = (uint8_t)pSource->ReadInt8();
    uint32_t b3 = (uint8_t)pSource->ReadInt8();
    m_nFlags = b1 * 65536 + b2 * 256 + b3;
    return n + 4;
}
