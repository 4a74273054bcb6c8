// SPDX-License-Identifier: Apache-2.0
// The object types that containers can embed: a name for the dialogs, a class
// id, whether the type is a document object (it fills the whole view while
// active), its miscellaneous status and the factory that makes its objects.
#pragma once
#include <functional>
#include <vector>

#include "framework/OleTypes.h"
#include "framework/String.h"

class COleEmbeddedObject;

struct COleObjectType {
    CString m_strClassID;      // unique, e.g. "Tessery.Note.1"
    CString m_strName;         // shown in the insert and convert dialogs
    BOOL m_bDocObject = FALSE;
    DWORD m_dwMiscStatus = 0;
    // A new object; null (or a thrown exception) when it cannot be made.
    std::function<COleEmbeddedObject*()> m_pfnCreate;
};

class COleTypeRegistry {
public:
    // Adds the type, or replaces the one with its class id. FALSE for a type
    // without class id, name or factory.
    static BOOL Register(const COleObjectType& type);
    static BOOL Unregister(const char* pszClassID);
    static void RemoveAll();
    // The type with this class id, or null.
    static const COleObjectType* Find(const char* pszClassID);
    // In the order of registration; only document objects when asked.
    static std::vector<COleObjectType> GetTypes(BOOL bDocObjectsOnly = FALSE);
    // A new object of the type with its class id filled in; null when the type
    // is unknown or its factory fails. Framework exceptions pass through.
    static COleEmbeddedObject* CreateObject(const char* pszClassID);
};
