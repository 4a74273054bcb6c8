// SPDX-License-Identifier: Apache-2.0
#include "boxmodel/diff/BoxDiffIndex.h"

#include <memory>

#include "boxmodel/Box.h"

void CBoxDiffIndex::OnDifference(const BOX_DIFFERENCE& diff)
{
    m_paths.push_back(std::make_unique<std::string>(*diff.pstrPath));
    m_diffs.push_back(diff);
    m_diffs.back().pstrPath = m_paths.back().get();
    size_t nAt = m_diffs.size() - 1;
    if (diff.pA) m_mapDiffs[diff.pA] = nAt;
    if (diff.pB) m_mapDiffs[diff.pB] = nAt;
    // Both trees show where it lies: the matched pair above it and theirs.
    MarkHolders(diff.pParentA);
    MarkHolders(diff.pParentB);
}

void CBoxDiffIndex::MarkHolders(const CBox* pFrom)
{
    // Each holder is marked once: the walk up stops at the first one marked.
    for (const CBox* p = pFrom; p; p = p->GetParent())
        if (!m_mapHolders.emplace(p, true).second) break;
}

const BOX_DIFFERENCE* CBoxDiffIndex::Find(const CBox* pBox) const
{
    auto it = m_mapDiffs.find(pBox);
    return it == m_mapDiffs.end() ? nullptr : &m_diffs[it->second];
}

CBoxDiffIndex::EMark CBoxDiffIndex::MarkOf(const CBox* pBox) const
{
    if (!pBox) return EMark::None;
    if (const BOX_DIFFERENCE* d = Find(pBox)) {
        if (d->eChange == EBoxChange::Added) return EMark::Added;
        if (d->eChange == EBoxChange::Removed) return EMark::Removed;
        return EMark::Changed;
    }
    // Below a box that one tree alone has: it goes with it.
    for (const CBox* p = pBox->GetParent(); p; p = p->GetParent()) {
        if (m_mapHolders.count(p)) break;   // a matched pair: nothing above it was added or removed
        if (const BOX_DIFFERENCE* d = Find(p)) {
            if (d->eChange == EBoxChange::Added) return EMark::Added;
            if (d->eChange == EBoxChange::Removed) return EMark::Removed;
        }
    }
    return m_mapHolders.count(pBox) ? EMark::Holds : EMark::None;
}
