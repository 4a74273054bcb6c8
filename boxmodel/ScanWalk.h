// SPDX-License-Identifier: Apache-2.0
// The one walk of a scan: box after box on each level, each box's children
// before its next sibling, with its own stack so that any depth scans. What a
// box is, and where its children lie, is the rule set's to say: the viewer's
// own rules (BoxParser.h) and the standard ones (StandardScan.h) share it.
#pragma once
#include <cstdint>

#include "boxmodel/Box.h"

class CBoxArena;
class CScanProgress;

// The header of one box as a rule set reads it.
struct BOX_HEADER {
    int64_t nOffset = 0;      // its first byte
    int64_t nSize = 0;        // as declared (as resolved for a size that runs to the end)
    int nHeaderSize = 8;
    char szType[5] = {0, 0, 0, 0, 0};
    EBoxDamage eDamage = EBoxDamage::None;
    int64_t nNext = 0;        // where the next box of the level begins
    bool bEndsLevel = false;  // no further box on this level after this one
};

class CScanRules {
public:
    // The header of the box at nPos of a level that ends at nEnd inside
    // pParent; false when no box stands there and the level ends.
    virtual bool ReadHeader(const CBox* pParent, int64_t nPos, int64_t nEnd, BOX_HEADER* pHeader) = 0;
    // A new node for the header (with new (pArena)), its place and type set.
    virtual CBox* MakeNode(const BOX_HEADER& header, CBoxArena* pArena) = 0;
    // Reads the node's own fields, before it joins pParent's children.
    virtual void ReadNode(CBox* pNode, const CBox* pParent) = 0;
    // Where the node's children are looked for, once it is in the tree: from
    // *pnStart up to *pnEnd. False when it has none.
    virtual bool FindChildren(const CBox* pNode, int64_t* pnStart, int64_t* pnEnd) = 0;

protected:
    ~CScanRules() = default;
};

class CScanWalk {
public:
    // Adds the boxes found from nStart up to nEnd as pParent's children (after
    // any it has), each with its own children; nodes go into pArena when
    // given. Returns how many boxes it added. With pProgress, the position
    // reached is reported every so many boxes or bytes; a stop throws
    // CScanCancelled, leaving the boxes linked so far in pParent.
    static int64_t Scan(CScanRules& rules, CBox* pParent, int64_t nStart, int64_t nEnd, CBoxArena* pArena,
                        CScanProgress* pProgress = nullptr);

    // How often progress is reported: after this many boxes, or once the
    // position has moved this far, whichever comes first.
    static constexpr int64_t kBoxesPerReport = 4096;
    static constexpr int64_t kBytesPerReport = 4 << 20;
};
