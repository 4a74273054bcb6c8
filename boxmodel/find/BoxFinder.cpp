// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/find/BoxFinder.h"

#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/BoxWalk.h"
#include "boxmodel/ScanProgress.h"

namespace {

// A box found by type or path is marked by its header alone, not its whole size. The two strings
// stay empty because only a field search fills them.
FIND_HIT BoxHit(const CBox* pBox)
{
    return FIND_HIT{pBox, pBox->GetOffset64(), pBox->GetHeaderSize(), std::string(), std::string()};
}

void FindType(const std::string& strType, const CBox* pRoot, size_t nMaxHits, FIND_RESULT& result)
{
    // The type as its box shows it: up to a zero under the own rules, all four bytes under the standard's.
    ForEachBox(pRoot, [&](const CBox* p, int nDepth) {
        // Returning from the callback leaves only the current box, so bMore is tested again for
        // each later one.
        if (nDepth == 0 || result.bMore) return;
        // The lengths are compared first, which keeps memcmp within both texts.
        if ((size_t)p->GetTypeLength() != strType.size() || std::memcmp(p->GetTypeBytes(), strType.data(), strType.size()))
            return;
        // bMore is set by a match beyond the limit, so exactly nMaxHits matches are not reported
        // as cut short.
        if (result.arrHits.size() >= nMaxHits) {
            result.bMore = true;
            return;
        }
        result.arrHits.push_back(BoxHit(p));
    });
}

}  // namespace

FIND_RESULT FindInTree(const CFindQuery& query, const CBox* pRoot, CByteReader* pReader, CScanProgress* pProgress,
                       size_t nMaxHits)
{
    FIND_RESULT result;
    result.eKind = query.GetKind();
    if (!pRoot) return result;
    switch (query.GetKind()) {
    case EFindKind::Type: FindType(query.GetBytes(), pRoot, nMaxHits, result); break;
    // A path leads to one box at most, so this case never sets bMore.
    case EFindKind::Path:
        // The root is no box to find.
        if (const CBox* p = query.GetPath().Find(pRoot); p && p != pRoot && nMaxHits > 0) result.arrHits.push_back(BoxHit(p));
        break;
    case EFindKind::Field: FindFields(query, pRoot, pReader, pProgress, nMaxHits, result); break;
    case EFindKind::Bytes: FindBytes(query.GetBytes(), pRoot, pReader, pProgress, nMaxHits, result); break;
    }
    return result;
}
