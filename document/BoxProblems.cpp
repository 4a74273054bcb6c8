// SPDX-License-Identifier: Apache-2.0
#include "document/BoxProblems.h"

#include <algorithm>
#include <cstring>

#include "boxmodel/Box.h"
#include "boxmodel/ByteReader.h"
#include "boxmodel/ReaderByteSource.h"
#include "boxmodel/ScanFile.h"
#include "boxmodel/find/BoxLocator.h"

namespace {

// The document's reader as a byte source for a scan of its own.
class CBorrowedSource final : public CReaderByteSource {
public:
    explicit CBorrowedSource(CByteReader* pReader) : m_pReader(pReader) {}
    uint32_t ReadAt(int64_t nPosition, void* pBuffer, uint32_t nCount) override
    {
        return m_pReader->ReadAt(nPosition, pBuffer, nCount);
    }
    int64_t GetSize() const override { return m_pReader->GetSize(); }

private:
    CByteReader* m_pReader;
};

// The box of pTree at the offset and of the type of pBox, else the deepest
// that holds its offset.
const CBox* Counterpart(CBoxLocator& locator, const CBox* pBox)
{
    const CBox* pDeepest = locator.Locate(pBox->GetOffset64());
    for (const CBox* p = pDeepest; p && p->GetParent(); p = p->GetParent())
        if (p->GetOffset64() == pBox->GetOffset64() && std::memcmp(p->GetTypeBytes(), pBox->GetTypeBytes(), 4) == 0)
            return p;
    return pDeepest;
}

}  // namespace

std::shared_ptr<const CBoxProblems> CBoxProblems::Check(const CBoxTreeRef& pTree, CByteReader* pReader)
{
    auto pProblems = std::make_shared<CBoxProblems>();
    pProblems->m_pTree = pTree;
    if (!pTree || !pReader) return pProblems;
    CHECK_RESULT& result = pProblems->m_result;
    if (pTree->FollowsStandardRules()) {
        result = CheckBoxTree(pTree->GetRoot(), pReader);
    } else {
        CBorrowedSource source(pReader);
        SCAN_RESULT scan = ScanFile(source, EScanRules::Standard);
        if (!scan.Succeeded()) return pProblems;
        result = CheckBoxTree(scan.pTree->GetRoot(), pReader);
        // The findings come in offset order: one walk of the locator places them all.
        CBoxLocator locator(pTree->GetRoot());
        for (BOX_PROBLEM& problem : result.arrProblems) problem.pBox = Counterpart(locator, problem.pBox);
    }
    for (const BOX_PROBLEM& problem : result.arrProblems) {
        ESeverity eSeverity = RuleOf(problem).eSeverity;
        if (eSeverity == ESeverity::Info) continue;
        auto it = pProblems->m_mapWorst.emplace(problem.pBox, eSeverity).first;
        it->second = std::min(it->second, eSeverity);   // Error before Warning
    }
    return pProblems;
}

bool CBoxProblems::GetWorst(const CBox* pBox, ESeverity* peSeverity) const
{
    auto it = m_mapWorst.find(pBox);
    if (it == m_mapWorst.end()) return false;
    *peSeverity = it->second;
    return true;
}

bool CBoxProblems::GetMark(const CBox* pBox, BOXMAP_MARK* pMark) const
{
    ESeverity eSeverity;
    if (!GetWorst(pBox, &eSeverity)) return false;
    pMark->crOutline = eSeverity == ESeverity::Error ? kErrorOutline : kWarningOutline;
    return true;
}
