// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/ScanWalk.h"

#include <vector>

#include "boxmodel/BoxTree.h"
#include "boxmodel/ScanProgress.h"

int64_t CScanWalk::Scan(CScanRules& rules, CBox* pParent, int64_t nStart, int64_t nEnd, CScanSink* pSink,
                        CScanProgress* pProgress)
{
    if (!pParent) return 0;
    CBoxTree& tree = *CBoxTree::Of(pParent);
    CBoxArena& arena = tree.GetArena();
    struct FRAME {
        CBox* pParent;
        int64_t nPos;
        int64_t nEnd;
        CBox* pLast;   // the parent's last child, so a level of any width links in constant time
    };
    CBox* pLast = pParent->GetFirstChild();
    if (pLast)
        while (pLast->GetNextSibling()) pLast = pLast->GetNextSibling();
    std::vector<FRAME> stack;
    stack.push_back({pParent, nStart, nEnd, pLast});
    // A streamed box is done with once its children are: reported, then
    // forgotten (it was made after all the nodes still alive).
    auto fnLeave = [&](CBox* pBox, int nDepth) {
        pSink->OnLeaveBox(pBox, nDepth);
        tree.Forget(pBox);
        arena.ReleaseFrom(pBox);
    };
    const bool bCountAhead = pSink && pSink->WantsChildCounts();
    int64_t nAdded = 0;
    int64_t nReportedAdded = 0, nReportedPos = nStart;
    BOX_HEADER header;
    while (!stack.empty()) {
        FRAME& f = stack.back();
        if (f.nPos >= f.nEnd) {
            CBox* pDone = f.pParent;
            stack.pop_back();
            rules.EndChildren(pDone);
            if (pSink && !stack.empty()) fnLeave(pDone, (int)stack.size());
            continue;
        }
        if (pProgress && (nAdded - nReportedAdded >= kBoxesPerReport || f.nPos - nReportedPos >= kBytesPerReport)) {
            nReportedAdded = nAdded;
            nReportedPos = f.nPos;
            // No node is in the air here: all made so far are linked.
            if (!pProgress->OnScanProgress(f.nPos, nEnd)) throw CScanCancelled();
        }
        header = BOX_HEADER();
        if (!rules.ReadHeader(f.pParent, f.nPos, f.nEnd, &header)) {
            f.nPos = f.nEnd;   // the level ends
            continue;
        }
        // A read may throw (a failing file): a node not yet linked goes with
        // the arena.
        CBox* pBox = rules.MakeNode(header, arena);
        rules.ReadNode(pBox, f.pParent);
        int32_t nIndex = f.pParent->GetChildCount();
        if (pSink) {
            f.pParent->CountChild(pBox);
        } else {
            f.pParent->LinkChild(pBox, f.pLast);
            f.pLast = pBox;
        }
        ++nAdded;
        int nDepth = (int)stack.size();
        // The next sibling is looked for once this box's children are done.
        f.nPos = header.bEndsLevel ? f.nEnd : header.nNext;
        int64_t nChildStart = 0, nChildEnd = 0;
        bool bChildren = rules.FindChildren(pBox, &nChildStart, &nChildEnd) && nChildStart < nChildEnd;
        if (pSink) {
            if (bCountAhead) pSink->OnChildCount(pBox, bChildren ? CountLevel(rules, pBox, nChildStart, nChildEnd) : 0);
            pSink->OnEnterBox(pBox, nDepth, nIndex);
        }
        if (bChildren)
            stack.push_back({pBox, nChildStart, nChildEnd, nullptr});   // f is not used after this
        else if (pSink)
            fnLeave(pBox, nDepth);
    }
    return nAdded;
}

int64_t CScanWalk::ScanTree(CScanRules& rules, CBox* pRoot, int64_t nLength, CScanSink* pSink, CScanProgress* pProgress)
{
    if (pSink) {
        if (pSink->WantsChildCounts()) pSink->OnChildCount(pRoot, CountLevel(rules, pRoot, 0, nLength));
        pSink->OnEnterBox(pRoot, 0, 0);
    }
    int64_t nFound = Scan(rules, pRoot, 0, nLength, pSink, pProgress);
    if (pSink) pSink->OnLeaveBox(pRoot, 0);
    return nFound;
}

int32_t CScanWalk::CountLevel(CScanRules& rules, const CBox* pParent, int64_t nStart, int64_t nEnd)
{
    int64_t nCount = rules.CountBoxes(pParent, nStart, nEnd);
    return nCount > INT32_MAX ? INT32_MAX : (int32_t)nCount;
}
