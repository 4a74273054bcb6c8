// SPDX-License-Identifier: Apache-2.0
#include "treebar/BoxItemSource.h"

#include <algorithm>

#include "treebar/BoxTypeText.h"

namespace {
const CBox* BoxOf(void* pNode) { return static_cast<const CBox*>(pNode); }
}  // namespace

CBoxChildList* CBoxItemSource::IndexOf(const CBox* pBox)
{
    if (pBox->GetChildCount() <= kIndexedChildren) return nullptr;
    auto& pIndex = m_mapIndexes[pBox];
    if (!pIndex) pIndex = std::make_unique<CBoxChildList>(pBox);
    return pIndex.get();
}

int CBoxItemSource::GetChildCount(void* pNode)
{
    const CBox* pBox = BoxOf(pNode);
    if (!pBox || !pBox->GetFirstChild()) return 0;
    if (CBoxChildList* pIndex = IndexOf(pBox)) return pIndex->GetCount();
    int n = 0;
    for (const CBox* p = pBox->GetFirstChild(); p && n < pBox->GetChildCount(); p = p->GetNextSibling()) ++n;
    return n;
}

void* CBoxItemSource::GetChild(void* pNode, int nIndex)
{
    const CBox* pBox = BoxOf(pNode);
    if (!pBox || nIndex < 0 || nIndex >= pBox->GetChildCount()) return nullptr;
    const CBox* pChild = nullptr;
    if (CBoxChildList* pIndex = IndexOf(pBox)) {
        pChild = pIndex->GetAt(nIndex);
    } else {
        pChild = pBox->GetFirstChild();
        for (int i = 0; pChild && i < nIndex; ++i) pChild = pChild->GetNextSibling();
    }
    return const_cast<CBox*>(pChild);
}

CString CBoxItemSource::GetText(void* pNode)
{
    const CBox* pBox = BoxOf(pNode);
    if (!pBox) return CString();
    CString str = BoxTypeText(pBox);
    // A damaged box (the standard rules list such boxes as declared) says so.
    if (pBox->GetDamage() != EBoxDamage::None) str += " [损坏]";
    return str;
}

LPARAM CBoxItemSource::GetData(void* pNode)
{
    // The box itself: its path text is formed only when it is chosen, so
    // walking down a deep tree keeps no text per level.
    return reinterpret_cast<LPARAM>(BoxOf(pNode));
}

int CBoxItemSource::GetImage(void*) { return 1; }

BOOL CBoxItemSource::HasRoot(const CBox* pRoot) const
{
    return pRoot && std::any_of(m_vecRoots.begin(), m_vecRoots.end(),
                                [pRoot](const CBoxRef& p) { return p.get() == pRoot; });
}

CBoxRef CBoxItemSource::RefOf(const CBox* pBox) const
{
    for (const CBoxRef& pRoot : m_vecRoots)
        if (CBoxRef box = MakeBoxRef(pRoot, pBox)) return box;
    return nullptr;
}

void CBoxItemSource::Reset()
{
    m_mapIndexes.clear();
    // The last of the trees may go with these.
    m_vecRoots.clear();
}
