// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/BoxArena.h"

#include <cstdlib>

CBoxArena::~CBoxArena()
{
    for (unsigned char* p : m_vecBlocks) std::free(p);
}

unsigned char* CBoxArena::AllocateInNextBlock(size_t /*nSize: at most kMaxNode, which any block holds*/)
{
    // A block given back by ReleaseFrom is used again before a new one is taken.
    if (!m_vecBlocks.empty() && m_nCurrent + 1 < m_vecBlocks.size()) {
        ++m_nCurrent;
    } else {
        auto* pBlock = static_cast<unsigned char*>(std::aligned_alloc(kBlock, kBlock));
        if (!pBlock) throw std::bad_alloc();
        try {
            m_vecBlocks.push_back(pBlock);
        } catch (...) {
            std::free(pBlock);
            throw;
        }
        *reinterpret_cast<CBoxArena**>(pBlock) = this;
        m_nCurrent = m_vecBlocks.size() - 1;
    }
    m_pNext = m_vecBlocks[m_nCurrent] + kHeader;
    m_pEnd = m_vecBlocks[m_nCurrent] + kBlock;
    return m_pNext;
}

void CBoxArena::ReleaseFrom(const void* pNode)
{
    auto* pBlock = reinterpret_cast<unsigned char*>(reinterpret_cast<uintptr_t>(pNode) & ~(uintptr_t)(kBlock - 1));
    // The node's block is the current one or one before it (it was made
    // earlier); the blocks after it stay for the nodes to come.
    for (size_t i = m_nCurrent + 1; i-- > 0;) {
        if (i < m_vecBlocks.size() && m_vecBlocks[i] == pBlock) {
            m_nCurrent = i;
            m_pNext = static_cast<unsigned char*>(const_cast<void*>(pNode));
            m_pEnd = pBlock + kBlock;
            return;
        }
    }
}

size_t CBoxArena::GetBytesInUse() const
{
    if (m_vecBlocks.empty()) return 0;
    return m_nCurrent * (kBlock - kHeader) + (size_t)(m_pNext - (m_vecBlocks[m_nCurrent] + kHeader));
}
