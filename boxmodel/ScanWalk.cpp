// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/ScanWalk.h"

#include "boxmodel/ScanProgress.h"

#include <memory>
#include <vector>

namespace {
void KeepNode(CBox*) {}
void DeleteNode(CBox* p) { delete p; }
}  // namespace

int64_t CScanWalk::Scan(CScanRules& rules, CBox* pParent, int64_t nStart, int64_t nEnd, CBoxArena* pArena,
                        CScanProgress* pProgress)
{
    if (!pParent) return 0;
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
    int64_t nAdded = 0;
    int64_t nReportedAdded = 0, nReportedPos = nStart;
    BOX_HEADER header;
    while (!stack.empty()) {
        FRAME& f = stack.back();
        if (f.nPos >= f.nEnd) {
            stack.pop_back();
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
            stack.pop_back();
            continue;
        }
        CBox* pBox = rules.MakeNode(header, pArena);
        if (pArena) pBox->m_nAside |= CBox::kInArena;
        // A read may throw (a failing file): a node not yet in the tree goes
        // (an arena's with the arena).
        std::unique_ptr<CBox, void (*)(CBox*)> pGuard(pBox, pArena ? KeepNode : DeleteNode);
        rules.ReadNode(pBox, f.pParent);
        pGuard.release();
        f.pParent->LinkChild(pBox, f.pLast);
        f.pLast = pBox;
        ++nAdded;
        // The next sibling is looked for once this box's children are done.
        f.nPos = header.bEndsLevel ? f.nEnd : header.nNext;
        int64_t nChildStart = 0, nChildEnd = 0;
        if (rules.FindChildren(pBox, &nChildStart, &nChildEnd) && nChildStart < nChildEnd)
            stack.push_back({pBox, nChildStart, nChildEnd, nullptr});   // f is not used after this
    }
    return nAdded;
}
