#pragma once
// The record that makes a class a runtime class: its name, size, archive schema, how to create a
// default object, and its base. Records are plain constant data (no static constructors), so a record
// is valid whenever code runs; creation by name only sees classes registered with AfxRegisterClass.
#include "platform/base/WinTypes.h"

class CObject;
class CArchive;

// A schema with this bit set is versionable: the archive accepts any stored schema number and the
// class reads its own version (CArchive::GetObjectSchema or a version word in its record).
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF: not serializable
    CObject* (*m_pfnCreateObject)(); // null for classes that cannot be created by name
    CRuntimeClass* m_pBaseClass;

    // A new default object of the class, or null when the class has no creation function.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    BOOL IsSerializable() const { return m_wSchema != 0xFFFF; }

    // Registered classes only; names compare exactly.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
};

// Adds a class to the classes known by name. Each layer calls it for its classes from one
// registration function at start-up; registering a class twice is harmless.
void AfxRegisterClass(CRuntimeClass* pClass);
