// SPDX-License-Identifier: Apache-2.0
#include "framework/Resources.h"

#include <unordered_map>

namespace {
// One id-to-table map per resource type; tables are kept by pointer, so the
// registering side keeps them alive for the whole run. A later registration
// of the same id wins, as with the string table.
template <class T>
std::unordered_map<UINT, const T*>& Registry()
{
    static std::unordered_map<UINT, const T*> registry;
    return registry;
}

template <class T>
void Register(const T* pTable)
{
    if (pTable) Registry<T>()[pTable->nID] = pTable;
}

template <class T>
const T* Find(UINT nID)
{
    auto& registry = Registry<T>();
    auto it = registry.find(nID);
    return it == registry.end() ? nullptr : it->second;
}
}  // namespace

void AfxRegisterMenu(const AFX_MENU* pMenu) { Register(pMenu); }
void AfxRegisterAccelTable(const AFX_ACCEL_TABLE* pTable) { Register(pTable); }
void AfxRegisterToolBar(const AFX_TOOLBAR* pToolBar) { Register(pToolBar); }
void AfxRegisterIcon(const AFX_ICON* pIcon) { Register(pIcon); }
void AfxRegisterDialog(const AFX_DIALOG* pDialog) { Register(pDialog); }

const AFX_MENU* AfxFindMenu(UINT nID) { return Find<AFX_MENU>(nID); }
const AFX_ACCEL_TABLE* AfxFindAccelTable(UINT nID) { return Find<AFX_ACCEL_TABLE>(nID); }
const AFX_TOOLBAR* AfxFindToolBar(UINT nID) { return Find<AFX_TOOLBAR>(nID); }
const AFX_ICON* AfxFindIcon(UINT nID) { return Find<AFX_ICON>(nID); }
const AFX_DIALOG* AfxFindDialog(UINT nID) { return Find<AFX_DIALOG>(nID); }
