// SPDX-License-Identifier: Apache-2.0
// The one walk of a scan: box after box on each level, each box's children
// before its next sibling, with its own stack so that any depth scans. What a
// box is, and where its children lie, is the rule set's to say: the viewer's
// own rules (BoxParser.h) and the standard ones (StandardScan.h) share it.
//
// The walk either builds the tree (every box joins its parent's children and
// stays) or streams it: each box is reported to a sink when the scan reaches
// it and when its children are done, and is then forgotten, so only the path
// from the top to the box being scanned is alive.
#pragma once
#include <cstdint>

#include "boxmodel/Box.h"

class CBoxArena;
class CScanProgress;

// The header of one box as a rule set reads it.
struct BOX_HEADER {
    int64_t nOffset = 0;           // its first byte
    int64_t nSize = 0;             // as declared (as resolved for a size that runs to the end); at most INT64_MAX
    uint64_t nDeclaredSize = 0;    // the same, exactly: a 64-bit largesize may pass INT64_MAX
    int nHeaderSize = 8;
    char szType[5] = {0, 0, 0, 0, 0};
    EBoxDamage eDamage = EBoxDamage::None;
    int64_t nNext = 0;             // where the next box of the level begins
    bool bEndsLevel = false;       // no further box on this level after this one
};

// What a rule set may look at: the header bytes, the node it made, the node's
// parent chain, and its own state. Never a node's siblings or children: a
// streamed scan keeps none of them.
class CScanRules {
public:
    // The header of the box at nPos of a level that ends at nEnd inside
    // pParent; false when no box stands there and the level ends.
    virtual bool ReadHeader(const CBox* pParent, int64_t nPos, int64_t nEnd, BOX_HEADER* pHeader) = 0;
    // The same answer as ReadHeader, with nothing the rules keep changed: a
    // level counted ahead of its scan (CScanSink::WantsChildCounts).
    virtual bool PeekHeader(const CBox* pParent, int64_t nPos, int64_t nEnd, BOX_HEADER* pHeader) = 0;
    // How many boxes the level from nStart up to nEnd inside pParent holds:
    // CountByPeeking, with the rule set's own PeekHeader.
    virtual int64_t CountBoxes(const CBox* pParent, int64_t nStart, int64_t nEnd) = 0;
    // A new node for the header, made by pArena, its place and type set.
    virtual CBox* MakeNode(const BOX_HEADER& header, CBoxArena& arena) = 0;
    // Reads the node's own fields, before it joins pParent's children.
    virtual void ReadNode(CBox* pNode, const CBox* pParent) = 0;
    // Where the node's children are looked for, once it is in the tree: from
    // *pnStart up to *pnEnd. False when it has none.
    virtual bool FindChildren(const CBox* pNode, int64_t* pnStart, int64_t* pnEnd) = 0;
    // The node's children are all found: what the rules keep of it goes (a
    // streamed scan makes its next nodes where it was).
    virtual void EndChildren(const CBox* /*pNode*/) {}

protected:
    ~CScanRules() = default;
};

// The boxes of one level as the scan's loop finds them, without making nodes.
// Rules is a rule set's own (final) class, so that its PeekHeader is called
// directly.
template <class Rules>
int64_t CountByPeeking(Rules& rules, const CBox* pParent, int64_t nStart, int64_t nEnd)
{
    int64_t nCount = 0;
    for (int64_t nPos = nStart; nPos < nEnd;) {
        BOX_HEADER header;
        if (!rules.Rules::PeekHeader(pParent, nPos, nEnd, &header)) break;
        ++nCount;
        if (header.bEndsLevel) break;
        nPos = header.nNext;
    }
    return nCount;
}

// Where a streamed scan reports its boxes. Depths count from the node the
// walk scans below (0); nIndex is the box's index among its parent's children.
// A box's parent chain is in place while it is reported; its siblings and
// children are not linked (GetFirstChild, GetNextSibling, GetIndex, GetPath
// and FindByPath know nothing of them).
class CScanSink {
public:
    // The scan has reached pBox: its header and fields are read.
    virtual void OnEnterBox(const CBox* pBox, int nDepth, int32_t nIndex) = 0;
    // pBox's children are done: its child count is final. It is forgotten
    // once this returns.
    virtual void OnLeaveBox(const CBox* pBox, int nDepth) = 0;
    // A sink that must know a box's child count when the scan reaches it (a
    // TSV line carries it ahead of its children's lines) says so: the scan
    // then reads the headers of each level once ahead, changing nothing, and
    // tells the count just before OnEnterBox. Memory stays as it is; each
    // header is read twice.
    virtual bool WantsChildCounts() const { return false; }
    virtual void OnChildCount(const CBox* /*pBox*/, int32_t /*nChildren*/) {}

protected:
    ~CScanSink() = default;
};

class CScanWalk {
public:
    // Scans the boxes from nStart up to nEnd as pParent's children (after any
    // it has), each with its own children; nodes are made by pParent's tree.
    // Without pSink, each box joins its parent's children: the tree is built.
    // With pSink, each box is reported and forgotten: pParent gains a child
    // count and no children. Returns how many boxes it found. With pProgress,
    // the position reached is reported every so many boxes or bytes; a stop
    // throws CScanCancelled, leaving the boxes linked so far in pParent.
    static int64_t Scan(CScanRules& rules, CBox* pParent, int64_t nStart, int64_t nEnd, CScanSink* pSink = nullptr,
                        CScanProgress* pProgress = nullptr);
    // The whole file below its root, as Scan from 0 to nLength; a sink hears
    // of the root too (depth 0), before and after all the boxes.
    static int64_t ScanTree(CScanRules& rules, CBox* pRoot, int64_t nLength, CScanSink* pSink,
                            CScanProgress* pProgress);
    // How many boxes the level from nStart up to nEnd inside pParent holds, as
    // Scan will find them (CScanRules::CountBoxes), at most INT32_MAX.
    static int32_t CountLevel(CScanRules& rules, const CBox* pParent, int64_t nStart, int64_t nEnd);

    // How often progress is reported: after this many boxes, or once the
    // position has moved this far, whichever comes first.
    static constexpr int64_t kBoxesPerReport = 4096;
    static constexpr int64_t kBytesPerReport = 4 << 20;
};
