// SPDX-License-Identifier: Apache-2.0
#include "framework/OleRegistry.h"

#include <new>

#include "framework/OleObject.h"

namespace {
// Keeps the object types in one list, in order of registration, and makes objects from them. The
// list is a local static, built at the first call, so types can be registered at any point of
// start-up. Find returns a pointer into it, which a later Register, Unregister or RemoveAll can
// leave dangling; GetTypes hands out copies.
std::vector<COleObjectType>& Types()
{
    static std::vector<COleObjectType> types;
    return types;
}
}  // namespace

BOOL COleTypeRegistry::Register(const COleObjectType& type)
{
    if (type.m_strClassID.IsEmpty() || type.m_strName.IsEmpty() || !type.m_pfnCreate) return FALSE;
    for (COleObjectType& t : Types())
        if (t.m_strClassID == type.m_strClassID) {
            // Replaced in place, so the type keeps its position in the list.
            t = type;
            return TRUE;
        }
    Types().push_back(type);
    return TRUE;
}

BOOL COleTypeRegistry::Unregister(const char* pszClassID)
{
    auto& v = Types();
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->m_strClassID == pszClassID) {
            v.erase(it);
            return TRUE;
        }
    return FALSE;
}

void COleTypeRegistry::RemoveAll() { Types().clear(); }

const COleObjectType* COleTypeRegistry::Find(const char* pszClassID)
{
    for (const COleObjectType& t : Types())
        if (t.m_strClassID == pszClassID) return &t;
    return nullptr;
}

std::vector<COleObjectType> COleTypeRegistry::GetTypes(BOOL bDocObjectsOnly)
{
    std::vector<COleObjectType> v;
    for (const COleObjectType& t : Types())
        if (!bDocObjectsOnly || t.m_bDocObject) v.push_back(t);
    return v;
}

COleEmbeddedObject* COleTypeRegistry::CreateObject(const char* pszClassID)
{
    const COleObjectType* pType = Find(pszClassID);
    if (!pType) return nullptr;
    // A copy: the factory may change the registry.
    COleObjectType type = *pType;
    COleEmbeddedObject* pObject = nullptr;
    try {
        pObject = type.m_pfnCreate();
    } catch (const std::bad_alloc&) {
        // Only running out of memory becomes null; other exceptions go on to the caller.
        return nullptr;
    }
    if (!pObject) return nullptr;
    // Filled in after the factory returns, so an object's constructor cannot read these fields
    // yet.
    pObject->m_strClassID = type.m_strClassID;
    pObject->m_strTypeName = type.m_strName;
    pObject->m_dwMiscStatus = type.m_dwMiscStatus;
    return pObject;
}
