// SPDX-License-Identifier: Apache-2.0
// CBoxLocator: the deepest box that holds a byte of the file. A box holds the
// bytes from its offset up to its size, cut to those its parent holds; the
// root holds them all. Children are listed in file order, so offsets asked
// for one after another in increasing order cost, all together, one walk
// down the tree: a byte search's every hit goes through one locator.
#pragma once
#include <cstdint>
#include <vector>

class CBox;

class CBoxLocator {
public:
    explicit CBoxLocator(const CBox* pRoot);

    // The deepest box holding nOffset: the root when no box below it does,
    // null without a root. An offset below the one asked for before starts
    // again from the root.
    const CBox* Locate(int64_t nOffset);

private:
    struct LEVEL {
        const CBox* pBox;
        int64_t nEnd;              // where the bytes it holds end
        const CBox* pNextChild;    // the first child that may hold what is asked next
        int32_t nNextIndex;        // its index: children past the box's count are not listed
    };
    void Reset();

    const CBox* m_pRoot;
    std::vector<LEVEL> m_vecLevels;
    int64_t m_nLast = -1;
};
