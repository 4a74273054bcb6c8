// SPDX-License-Identifier: Apache-2.0
// CObject and its runtime class: class names, base chains, dynamic creation.
#pragma once
#include "framework/WinTypes.h"

// Gives classes a static CRuntimeClass record each, linked to that of the base, with macros that
// declare and define it. GetRuntimeClass is the virtual step from an object to its record;
// IsKindOf and DYNAMIC_DOWNCAST build on it.
class CObject;
class CArchive;

struct CRuntimeClass {
    const char* m_lpszClassName;
    UINT m_wSchema;                       // 0xFFFF for classes that are not serialisable
    CObject* (*m_pfnCreateObject)();      // null unless created dynamically
    const CRuntimeClass* m_pBaseClass;    // null for CObject

    // A new object of the class, or null when the class cannot be created dynamically.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void Serialize(CArchive& ar);

    static const CRuntimeClass classCObject;

protected:
    // Protected, so a plain CObject cannot be created or copied from outside, only as part of a
    // derived class.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name) \
public: \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;

// A class using this needs the matching IMPLEMENT macro in one source file, which defines the
// record, GetRuntimeClass and CreateObject.
#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// Only the address of the base's record is stored, so the order in which source files are
// initialised does not matter.
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    const CRuntimeClass class_name::class##class_name = { \
        #class_name, (UINT)(wSchema), pfnNew, RUNTIME_CLASS(base_class_name)}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// Needs a constructor callable without arguments. The caller of CreateObject owns the new object.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject() { return new class_name; } \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* class_name::CreateObject() { return new class_name; } \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

// Gives null for a null pointer or another class. The argument is evaluated up to three times, so
// it should have no side effects.
#define DYNAMIC_DOWNCAST(class_name, pObject) \
    ((pObject) != nullptr && (pObject)->IsKindOf(RUNTIME_CLASS(class_name)) \
         ? static_cast<class_name*>(pObject) : nullptr)
