// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxArena.h"

#include <new>

void* CBoxArena::Allocate(size_t nSize)
{
    // Nodes hold pointers and 64-bit values at most: 8-byte alignment, so a
    // 56-byte node takes 56 bytes.
    constexpr size_t kAlign = alignof(void*);
    nSize = (nSize + kAlign - 1) & ~(kAlign - 1);
    if (nSize > m_nLeft) {
        size_t nBlock = nSize > kBlock ? nSize : kBlock;
        m_blocks.emplace_back(new unsigned char[nBlock]);
        m_pNext = m_blocks.back().get();
        m_nLeft = nBlock;
    }
    void* p = m_pNext;
    m_pNext += nSize;
    m_nLeft -= nSize;
    return p;
}
