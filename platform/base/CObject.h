#pragma once
// The root of the class library's hierarchy: runtime class information and archive serialization.
//
// A class becomes a runtime class with a pair of macros:
//   DECLARE_DYNAMIC(C)   / IMPLEMENT_DYNAMIC(C, Base)          GetRuntimeClass and IsKindOf
//   DECLARE_DYNCREATE(C) / IMPLEMENT_DYNCREATE(C, Base)        ... and creation by name
//   DECLARE_SERIAL(C)    / IMPLEMENT_SERIAL(C, Base, schema)   ... and reading from an archive,
//                                                              with operator>>(CArchive&, C*&)
// A file that uses IMPLEMENT_SERIAL includes "platform/base/CArchive.h".
// Classes are found by name only after AfxRegisterClass(RUNTIME_CLASS(C)).
#include "platform/base/CRuntimeClass.h"

class CObject {
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    // Writes or reads the object's record; CObject has none.
    virtual void Serialize(CArchive& ar);

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                                 \
public:                                                                                                            \
    static CRuntimeClass class##class_name;                                                                        \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                               \
    DECLARE_DYNAMIC(class_name)                                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                                  \
    DECLARE_DYNCREATE(class_name)                                                                                  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

// constinit: the record is constant data, so no order of static initialisation can see it unset.
#define KEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                    \
    constinit CRuntimeClass class_name::class##class_name                                                          \
        = { #class_name, int(sizeof(class_name)), UINT(wSchema), pfnNew, RUNTIME_CLASS(base_class_name) };         \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                              \
    KEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                            \
    CObject* class_name::CreateObject() { return new class_name; }                                                 \
    KEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Reading through operator>> requires the stored object to be a class_name (or derived): anything
// else raises CArchiveException::badClass.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                                      \
    CObject* class_name::CreateObject() { return new class_name; }                                                 \
    KEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)                     \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                                           \
    {                                                                                                              \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                                  \
        return ar;                                                                                                 \
    }

// Null when the object is null or not of the class.
CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
// Asserts that the object (if any) is of the class.
CObject* AfxStaticDownCast(CRuntimeClass* pClass, CObject* pObject);

#define DYNAMIC_DOWNCAST(class_name, object)                                                                        \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object)                                                                         \
    (static_cast<class_name*>(AfxStaticDownCast(RUNTIME_CLASS(class_name), (object))))
