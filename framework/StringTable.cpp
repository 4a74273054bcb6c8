// SPDX-License-Identifier: Apache-2.0
#include "framework/StringTable.h"

#include <unordered_map>

namespace {
// Holds the id-to-text map as a function-local static, so it exists even for registrations made
// during static initialisation. Registered texts must outlive their lookups.
std::unordered_map<UINT, const char*>& Table()
{
    static std::unordered_map<UINT, const char*> table;
    return table;
}
}  // namespace

void AfxRegisterStringTable(const AFX_STRING_ENTRY* pEntries, int nCount)
{
    for (int i = 0; i < nCount; ++i) Table()[pEntries[i].nID] = pEntries[i].pszText;
}

const char* AfxFindString(UINT nID)
{
    auto it = Table().find(nID);
    return it == Table().end() ? nullptr : it->second;
}
