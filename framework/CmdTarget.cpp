// SPDX-License-Identifier: Apache-2.0
#include "framework/CmdTarget.h"

#include "framework/CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{AfxKindEnd, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {
// The first entry of the chain, most derived class first, that matches.
template <class Match>
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* pMap, Match match)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nKind != AfxKindEnd; ++p)
            if (match(*p)) return p;
    return nullptr;
}
}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    int nKind;
    if (nCode == CN_COMMAND) nKind = AfxKindCommand;
    else if (nCode == CN_UPDATE_COMMAND_UI) nKind = AfxKindUpdate;
    else return FALSE;
    const AFX_MSGMAP_ENTRY* pEntry = FindEntry(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& e) {
        // A single-id entry has nID equal to nLastID, so one range test serves both forms.
        return e.nKind == nKind && nID >= e.nID && nID <= e.nLastID;
    });
    if (!pEntry) return FALSE;
    if (pHandlerInfo) {
        // With pHandlerInfo set, the target is reported and the handler is not run.
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    if (nKind == AfxKindUpdate) {
        // An update handler may hand the item on to the next target of the route.
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared first so that only this handler's ContinueRouting() counts, since the update
        // entries return TRUE regardless. It is cleared again below so that the next target starts
        // fresh.
        pCmdUI->m_bContinueRouting = FALSE;
        pEntry->pfn(this, nID, pExtra, nullptr);
        BOOL bHandled = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bHandled;
    }
    return pEntry->pfn(this, nID, pExtra, nullptr);
}

BOOL CCmdTarget::DispatchNotify(int nKind, UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    const AFX_MSGMAP* pMap = GetMessageMap();
    // An _EX handler may decline; the search then goes on down the chain.
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nKind != AfxKindEnd; ++p)
            if (p->nKind == nKind && p->nCode == pNMHDR->code && nID >= p->nID && nID <= p->nLastID)
                if (p->pfn(this, nID, pNMHDR, pResult)) return TRUE;
    return FALSE;
}
