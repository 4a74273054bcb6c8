// SPDX-License-Identifier: Apache-2.0
#include "framework/OleObject.h"

// Supplies what an object type gets without overriding: in-place editing as the primary verb,
// opening as the second, one status for every aspect, and no menus.
IMPLEMENT_DYNAMIC(COleEmbeddedObject, CCmdTarget)

COleEmbeddedObject::COleEmbeddedObject() = default;
COleEmbeddedObject::~COleEmbeddedObject() = default;

std::vector<COleVerb> COleEmbeddedObject::GetVerbs() const
{
    return {{CString("编辑(&E)"), OLEIVERB_SHOW}, {CString("打开(&O)"), OLEIVERB_OPEN}};
}

DWORD COleEmbeddedObject::GetMiscStatus(DVASPECT) const { return m_dwMiscStatus; }

void COleEmbeddedObject::GetInPlaceMenus(std::vector<AFX_MENU_ITEM>&, std::vector<AFX_MENU_ITEM>&) const {}
