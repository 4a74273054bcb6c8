// SPDX-License-Identifier: Apache-2.0
// CBoxArena: the memory of the nodes of one scanned tree, taken in large
// blocks and given back all at once with the tree. A file of a million boxes
// costs a few dozen allocations instead of a million.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

class CBoxArena {
public:
    CBoxArena() = default;
    CBoxArena(const CBoxArena&) = delete;
    CBoxArena& operator=(const CBoxArena&) = delete;

    // nSize bytes, aligned as a node needs (8 bytes); throws std::bad_alloc when memory runs out.
    void* Allocate(size_t nSize);

private:
    static constexpr size_t kBlock = 1 << 20;
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
    unsigned char* m_pNext = nullptr;
    size_t m_nLeft = 0;
};
