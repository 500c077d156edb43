/*
 * Gives names to the common instances of CArray, CList and CMap, so one include brings in the
 * containers and their typed wrappers. The classes add no members of their own.
 */
#pragma once
// The class library's named collections; the typed pointer wrappers over them have files of their own.
#include "platform/base/CArray.h"
#include "platform/base/CList.h"
#include "platform/base/CMap.h"
#include "platform/base/CString.h"
#include "platform/base/CTypedPtrArray.h"
#include "platform/base/CTypedPtrList.h"
#include "platform/base/CTypedPtrMap.h"

// Enough for storing pointers; a typed wrapper's cast down from CObject* needs the full definition
// of the element class.
class CObject;

// Thin classes rather than typedefs, so that other headers may forward-declare them.
class CPtrArray : public CArray<void*, void*> { };
class CObArray : public CArray<CObject*, CObject*> { };
class CStringArray : public CArray<CString, const CString&> { };
class CDWordArray : public CArray<DWORD, DWORD> { };
class CUIntArray : public CArray<UINT, UINT> { };
class CWordArray : public CArray<WORD, WORD> { };
class CByteArray : public CArray<BYTE, BYTE> { };

class CPtrList : public CList<void*, void*> {
public:
    using CList::CList;
};
class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};
class CStringList : public CList<CString, const CString&> {
public:
    using CList::CList;
};

// Keys are held as CString but passed as LPCTSTR, so callers can look up plain text.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap::CMap;
};
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    using CMap::CMap;
};
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
public:
    using CMap::CMap;
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap::CMap;
};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    using CMap::CMap;
};
// Here the pointer is the key, so CTypedPtrMap gets the pointer type as KEY and WORD as VALUE.
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
public:
    using CMap::CMap;
};
